// The picture view: the parts it converts for painting, and what it shows.
#include "gui/widgets/PictureView.h"

#include <QTest>

class PictureViewTest : public QObject {
    Q_OBJECT

private slots:
    // A part is the picture's pixels, cut to the picture where the area reaches past it.
    void partsOfThePicture() {
        ImageBuffer picture;
        QVERIFY(picture.Resize(30, 20));
        picture.Fill(10, 5, 4, 3, 0x00112233u); // $00BBGGRR: red 33, green 22, blue 11
        picture.Set(29, 19, 0x000000FFu);
        PictureView view;
        view.setPicture(&picture);
        QCOMPARE(view.size(), QSize(30, 20));

        const QImage inner = view.part(QRect(9, 4, 6, 5));
        QCOMPARE(inner.size(), QSize(6, 5));
        QCOMPARE(inner.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(inner.pixel(1, 1), qRgb(0x33, 0x22, 0x11));
        QCOMPARE(inner.pixel(4, 3), qRgb(0x33, 0x22, 0x11));

        const QImage corner = view.part(QRect(25, 15, 100, 100));
        QCOMPARE(corner.size(), QSize(5, 5));
        QCOMPARE(corner.pixel(4, 4), qRgb(255, 0, 0));
        QVERIFY(view.part(QRect(40, 0, 5, 5)).isNull());

        // What the widget paints is the picture.
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.pixel(11, 6) & 0xFFFFFF, qRgb(0x33, 0x22, 0x11) & 0xFFFFFF);
        QCOMPARE(shown.pixel(29, 19) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
        QCOMPARE(shown.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    }
};

QTEST_MAIN(PictureViewTest)
#include "PictureViewTest.moc"
