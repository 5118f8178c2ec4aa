// The percentage gauge: defaults, clamping, and the pixels of its paint.
#include "gui/widgets/ProgressGauge.h"

#include <QImage>
#include <QTest>

namespace {

const QRgb Grey = qRgb(0x80, 0x80, 0x80);
const QRgb WhitePixel = qRgb(0xFF, 0xFF, 0xFF);
const QRgb BlackPixel = qRgb(0, 0, 0);
const QRgb RedPixel = qRgb(0xFF, 0, 0);

// The gauge of the given size and percentage, painted without any text.
QImage Paint(ProgressGauge& gauge, int width, int height, int percent) {
    gauge.resize(width, height);
    gauge.setShowPercent(false);
    gauge.setCaption(QString());
    gauge.setPercentShaded(percent);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    gauge.render(&image);
    return image;
}

// The box round the dark (text) pixels inside the trough; empty when there are none.
QRect DarkPixels(const QImage& image) {
    QRect box;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100)
                box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

} // namespace

class ProgressGaugeTest : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        ProgressGauge gauge;
        QCOMPARE(gauge.width(), 90);
        QCOMPARE(gauge.height(), 20);
        QCOMPARE(gauge.percentShaded(), 0);
        QCOMPARE(gauge.percentColor(), QColor(255, 0, 0));
        QVERIFY(gauge.showPercent());
        QVERIFY(gauge.caption().isEmpty());
    }

    void percentIsClampedTo0Through100() {
        ProgressGauge gauge;
        gauge.setPercentShaded(-5);
        QCOMPARE(gauge.percentShaded(), 0);
        gauge.setPercentShaded(250);
        QCOMPARE(gauge.percentShaded(), 100);
        gauge.setPercentShaded(42);
        QCOMPARE(gauge.percentShaded(), 42);
        gauge.setCaption(QString(300, QLatin1Char('x')));
        QCOMPARE(gauge.caption().size(), 255);
    }

    // The status bar's gauge, 161 x 17 at 50 %: the bar ends at Round(157 x 50 / 100) + 2 =
    // 80 (78.5 rounds to even).
    void horizontalPaint() {
        ProgressGauge gauge;
        const QImage image = Paint(gauge, 161, 17, 50);
        QVERIFY(gauge.isHorizontal());
        // Sunken edge: grey left and top, white right and bottom.
        QCOMPARE(image.pixel(0, 0), Grey);
        QCOMPARE(image.pixel(0, 16), Grey);
        QCOMPARE(image.pixel(159, 0), Grey);
        QCOMPARE(image.pixel(160, 0), WhitePixel);
        QCOMPARE(image.pixel(160, 16), WhitePixel);
        QCOMPARE(image.pixel(1, 16), WhitePixel);
        // Black border of the trough.
        QCOMPARE(image.pixel(1, 1), BlackPixel);
        QCOMPARE(image.pixel(159, 15), BlackPixel);
        QCOMPARE(image.pixel(40, 15), BlackPixel);
        // The bar: columns 2..79, rows 2..14; white trough after it.
        QCOMPARE(image.pixel(2, 8), RedPixel);
        QCOMPARE(image.pixel(79, 2), RedPixel);
        QCOMPARE(image.pixel(79, 14), RedPixel);
        QCOMPARE(image.pixel(80, 8), WhitePixel);
        QCOMPARE(image.pixel(158, 8), WhitePixel);
    }

    // Higher than wide: the bar grows from the bottom. 20 x 90 at 25 %: its top is
    // Round(86 x 75 / 100) + 2 = 66 (64.5 rounds to even).
    void verticalPaintFillsFromTheBottom() {
        ProgressGauge gauge;
        const QImage image = Paint(gauge, 20, 90, 25);
        QVERIFY(!gauge.isHorizontal());
        QCOMPARE(image.pixel(10, 65), WhitePixel);
        QCOMPARE(image.pixel(10, 66), RedPixel);
        QCOMPARE(image.pixel(2, 87), RedPixel);
        QCOMPARE(image.pixel(17, 87), RedPixel);
        QCOMPARE(image.pixel(10, 88), BlackPixel);
        QCOMPARE(image.pixel(18, 70), BlackPixel);
    }

    void emptyAndFullBars() {
        ProgressGauge gauge;
        const QImage empty = Paint(gauge, 90, 20, 0);
        QCOMPARE(empty.pixel(2, 10), WhitePixel);
        QCOMPARE(empty.pixel(87, 17), WhitePixel);
        const QImage full = Paint(gauge, 90, 20, 100);
        QCOMPARE(full.pixel(2, 2), RedPixel);
        QCOMPARE(full.pixel(87, 17), RedPixel);
        QCOMPARE(full.pixel(88, 10), BlackPixel);
        gauge.setPercentColor(QColor(0, 0, 255));
        QImage blue(90, 20, QImage::Format_RGB32);
        gauge.render(&blue);
        QCOMPARE(blue.pixel(40, 10), qRgb(0, 0, 255));
    }

    // The percentage, or the caption when showPercent is off, centred in the gauge.
    void textIsCentred() {
        ProgressGauge gauge;
        gauge.resize(161, 17);
        gauge.setPercentShaded(42);
        QImage image(161, 17, QImage::Format_RGB32);
        gauge.render(&image);
        const QRect percent = DarkPixels(image);
        QVERIFY(!percent.isEmpty());
        QVERIFY2(qAbs(percent.center().x() - 80) <= 2, "the percentage is not centred");

        gauge.setShowPercent(false);
        gauge.render(&image);
        QVERIFY(DarkPixels(image).isEmpty()); // no caption: no text

        gauge.setCaption(QStringLiteral("Ready to draw"));
        gauge.render(&image);
        const QRect caption = DarkPixels(image);
        QVERIFY(caption.width() > percent.width());
        QVERIFY2(qAbs(caption.center().x() - 80) <= 2, "the caption is not centred");
    }
};

QTEST_MAIN(ProgressGaugeTest)
#include "ProgressGaugeTest.moc"
