// The main window's zoom by mouse: the three commands, the magnifier pointers, press, drag and
// release on the picture with synthetic mouse events, the band, Escape, zooms during a drawing.
#include "gui/MagnifierCursors.h"
#include "gui/MainWindow.h"
#include "gui/widgets/PictureView.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/widgets/ZoomBand.h"
#include "gui/windows/ParametersWindow.h"
#include "tests/support/ShownMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// On the 64 x 64 starting view (magnification 0.4) one pixel is 0.0390625 wide and high, the
// top-left pixel is (-2, 1.25).
const QString MagnificationBefore = QStringLiteral("0.4");

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class MainWindowZoomTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShownMainWindow> shown;
    ScriptedPrompts* prompts = nullptr;
    MainWindow* form = nullptr;
    MainWindowControls formControls{}; // the main window's, found by name
    ParametersWindow* parameters = nullptr;
    ParametersControls controls{}; // the Parameters window's, found by name

    // A press at from, moves to each point with the button held, and the release at the last.
    void Drag(QPoint from, std::initializer_list<QPoint> path) {
        QWidget* picture = formControls.pictureView;
        SendMouse(picture, QEvent::MouseButtonPress, from, Qt::LeftButton);
        QPoint at = from;
        for (const QPoint& to : path) {
            at = to;
            SendMouse(picture, QEvent::MouseMove, at, Qt::LeftButton);
        }
        SendMouse(picture, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    bool ShowsMagnifier(const QWidget* widget) {
        const QCursor cursor = widget->cursor();
        return cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == QPoint(3, 3) &&
               cursor.bitmap().size() == QSize(32, 32);
    }

    QString CentreAndMagnification() {
        return controls.centreRealEdit->text() + QLatin1Char('|') +
               controls.centreImaginaryEdit->text() + QLatin1Char('|') +
               controls.magnificationEdit->text();
    }

private slots:
    void init() {
        shown =
            std::make_unique<ShownMainWindow>([](MainWindow& window) { window.resize(300, 300); });
        prompts = &shown->prompts;
        form = &shown->form;
        formControls = ControlsOf(form);
        parameters = &shown->parameters;
        controls = ControlsOf(parameters);
        shown->UseSquarePicture(64);
    }
    void cleanup() { shown.reset(); }

    // Three pointers of 32 x 32 with the hot spot at the cross-hair, each its own lens: plus,
    // minus, empty (the empty one has the fewest black pixels).
    void magnifiersAreDistinct() {
        const auto blackPixels = [](ZoomMode mode) {
            const QCursor cursor = MagnifierCursor(mode);
            const QImage shape = cursor.bitmap().toImage();
            if (cursor.hotSpot() != QPoint(3, 3) || shape.size() != QSize(32, 32)) return -1;
            int count = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if (qGray(shape.pixel(x, y)) < 128) ++count;
            return count;
        };
        const int plus = blackPixels(ZoomMode::In);
        const int minus = blackPixels(ZoomMode::Out);
        const int empty = blackPixels(ZoomMode::Window);
        QVERIFY(empty > 0);
        QVERIFY(empty < minus);
        QVERIFY(minus < plus);
        QCOMPARE(MagnifierCursor(ZoomMode::None).shape(), Qt::ArrowCursor);
    }

    // Nothing drawn yet: each command says so and arms nothing; Zoom Window has stored the
    // title and comments all the same.
    void zoomRefusedBeforeAnyDrawing_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("storesTitle");
        QTest::newRow("zoom in") << 0 << false;
        QTest::newRow("zoom out") << 1 << false;
        QTest::newRow("zoom window") << 2 << true;
    }
    void zoomRefusedBeforeAnyDrawing() {
        QFETCH(int, command);
        QFETCH(bool, storesTitle);
        QAction* actions[] = {formControls.zoomInAction, formControls.zoomOutAction,
                              formControls.zoomWindowAction};
        QVERIFY(actions[command]->isEnabled());
        controls.nameEdit->setText(QStringLiteral("Seahorse"));
        actions[command]->trigger();

        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QCOMPARE(prompts->shown[0].text, QStringLiteral("You must draw a fractal before"));
        QVERIFY(!ShowsMagnifier(formControls.pictureView));
        QCOMPARE(QString::fromLatin1(form->document().FractalList[0].Name.Get()) ==
                     QStringLiteral("Seahorse"),
                 storesTitle);
        // A press does nothing.
        Drag({10, 10}, {{10, 40}});
        QVERIFY(!form->isDrawing());
        QCOMPARE(controls.magnificationEdit->text(), MagnificationBefore);
    }

    // Zoom in: the pressed pixel becomes the centre; a click or a drag of at most one row
    // magnifies four times the last drawing's magnification (not the edit's text), a longer
    // drag makes the band's height the view's.
    void zoomInAboutThePressedPixel_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QString>("texts");
        const QString fourTimes = QStringLiteral(" 1.60000000000000E+0000");
        const QString pixel10x20 =
            QStringLiteral("-1.60937500000000E+0000| 4.68750000000000E-0001|");
        QTest::newRow("click") << QPoint(10, 20) << QPoint(10, 20) << pixel10x20 + fourTimes;
        QTest::newRow("one row down") << QPoint(10, 20) << QPoint(12, 21) << pixel10x20 + fourTimes;
        QTest::newRow("one row up") << QPoint(10, 20) << QPoint(10, 19) << pixel10x20 + fourTimes;
        // 64 x 0.4 / 4
        QTest::newRow("two rows down") << QPoint(10, 20) << QPoint(10, 22)
                                       << pixel10x20 + QStringLiteral(" 6.40000000000000E+0000");
        QTest::newRow("two rows up") << QPoint(10, 20) << QPoint(30, 18)
                                     << pixel10x20 + QStringLiteral(" 6.40000000000000E+0000");
        QTest::newRow("top-left pixel")
            << QPoint(0, 0) << QPoint(0, 0)
            << QStringLiteral("-2.00000000000000E+0000| 1.25000000000000E+0000|") + fourTimes;
    }
    void zoomInAboutThePressedPixel() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QString, texts);
        DrawToTheEnd(*form);
        controls.magnificationEdit->setText(QStringLiteral("123"));

        formControls.zoomInAction->trigger();
        QVERIFY(ShowsMagnifier(formControls.pictureView));
        QVERIFY(ShowsMagnifier(formControls.zoomBand));
        Drag(press, {release});

        QCOMPARE(CentreAndMagnification(), texts);
        QVERIFY(!ShowsMagnifier(formControls.pictureView));
        QVERIFY(!ShowsMagnifier(formControls.zoomBand));
        QVERIFY(formControls.zoomBand->isHidden());
        // The release started the new view.
        QVERIFY(form->isDrawing());
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QCOMPARE(QString::fromLatin1(form->document().CurrentFractal.Magnific.Get()),
                 texts.section('|', 2));
        QVERIFY(prompts->shown.empty());
    }

    // While dragging, the zoom-in band is centred on the press point and has the picture's
    // shape; its outline inverts the picture under it, dotted.
    void zoomInBandIsCentredAndInverts() {
        DrawToTheEnd(*form);
        formControls.zoomInAction->trigger();
        QWidget* picture = formControls.pictureView;
        SendMouse(picture, QEvent::MouseButtonPress, {32, 30}, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseMove, {40, 40}, Qt::LeftButton);

        QVERIFY(formControls.zoomBand->isVisible());
        QCOMPARE(formControls.zoomBand->geometry(),
                 QRect(picture->pos() + QPoint(22, 20), QSize(20, 20)));

        const QImage drawn = formControls.pictureView->part(QRect(
            0, 0, form->document().ImageBitmap.Width(), form->document().ImageBitmap.Height()));
        const QImage shown = formControls.pictureScrollArea->widget()->grab().toImage();
        const QPoint bandAt = formControls.zoomBand->pos();
        const auto inverted = [](QRgb c) {
            return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
        };
        // Dots on the top edge at every other pixel; the inside and the gaps are untouched.
        QCOMPARE(shown.pixel(bandAt), inverted(drawn.pixel(22, 20)));
        QCOMPARE(shown.pixel(bandAt + QPoint(2, 0)), inverted(drawn.pixel(24, 20)));
        QCOMPARE(shown.pixel(bandAt + QPoint(1, 0)), drawn.pixel(23, 20));
        QCOMPARE(shown.pixel(bandAt + QPoint(10, 10)), drawn.pixel(32, 30));
        SendMouse(picture, QEvent::MouseButtonRelease, {40, 40}, Qt::NoButton);
    }

    // Zoom out: a fourth of the last drawing's magnification about the pressed pixel, wherever
    // the button is released; no band.
    void zoomOutIgnoresTheReleasePoint() {
        DrawToTheEnd(*form);
        formControls.zoomOutAction->trigger();
        QVERIFY(ShowsMagnifier(formControls.pictureView));
        QWidget* picture = formControls.pictureView;
        SendMouse(picture, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseMove, {50, 60}, Qt::LeftButton);
        QVERIFY(formControls.zoomBand->isHidden());
        SendMouse(picture, QEvent::MouseButtonRelease, {50, 60}, Qt::NoButton);

        QCOMPARE(CentreAndMagnification(),
                 QStringLiteral("-1.60937500000000E+0000| 4.68750000000000E-0001| "
                                "1.00000000000000E-0001"));
        QVERIFY(form->isDrawing());
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
    }

    // Zoom window dragged up and to the left: the band's bottom-right corner is the press
    // point, its centre the new centre and its height the new view height.
    void zoomWindowDraggedUpLeft() {
        DrawToTheEnd(*form);
        formControls.zoomWindowAction->trigger();
        QWidget* picture = formControls.pictureView;
        SendMouse(picture, QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseMove, {30, 30}, Qt::LeftButton);
        QCOMPARE(formControls.zoomBand->geometry(),
                 QRect(picture->pos() + QPoint(30, 30), QSize(10, 10)));
        SendMouse(picture, QEvent::MouseButtonRelease, {30, 30}, Qt::NoButton);

        // Centre pixel (35, 35); 1 / (10 x 0.0390625).
        QCOMPARE(CentreAndMagnification(),
                 QStringLiteral("-6.32812500000000E-0001|-1.17187500000000E-0001| "
                                "2.56000000000000E+0000"));
        QVERIFY(formControls.zoomBand->isHidden());
        QVERIFY(form->isDrawing());
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
    }

    // A horizontal-only zoom-window drag starts nothing: the mode is over and the centre texts
    // hold the pressed pixel.
    void zoomWindowWithoutHeightStartsNothing() {
        DrawToTheEnd(*form);
        controls.nameEdit->setText(QStringLiteral("Valley"));
        formControls.zoomWindowAction->trigger();
        QCOMPARE(QString::fromLatin1(
                     form->document().FractalList[form->document().CurrentIndex].Name.Get()),
                 QStringLiteral("Valley"));
        Drag({40, 40}, {{60, 40}, {70, 41}});

        QCOMPARE(CentreAndMagnification(),
                 QStringLiteral("-4.37500000000000E-0001|-3.12500000000000E-0001|") +
                     MagnificationBefore);
        QVERIFY(!form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Done"));
        QVERIFY(!ShowsMagnifier(formControls.pictureView));
        QVERIFY(formControls.zoomBand->isHidden());
    }

    // A zoom during a drawing stops it; the new view waits in the Parameters window.
    void zoomDuringADrawingStopsIt() {
        DrawToTheEnd(*form);
        controls.widthEdit->setText(QStringLiteral("640"));
        controls.heightEdit->setText(QStringLiteral("640"));
        form->startOrStop();
        QVERIFY(form->isDrawing());
        formControls.zoomInAction->trigger();
        Drag({0, 0}, {});

        QVERIFY(!form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Stopped"));
        // The mapping is the stopped drawing's: 640 rows for a height of 2.5.
        QCOMPARE(CentreAndMagnification(),
                 QStringLiteral("-2.00000000000000E+0000| 1.25000000000000E+0000| "
                                "1.60000000000000E+0000"));
    }

    // Escape with the button still held clears the picture's mode only: the release does
    // nothing, the band stays until the pointer passes over it.
    void escapeWithTheButtonHeld() {
        DrawToTheEnd(*form);
        formControls.zoomInAction->trigger();
        QWidget* picture = formControls.pictureView;
        SendMouse(picture, QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseMove, {30, 40}, Qt::LeftButton);
        const QString pressed = CentreAndMagnification();
        QTest::keyClick(form, Qt::Key_Escape);

        QVERIFY(!ShowsMagnifier(formControls.pictureView));
        QVERIFY(ShowsMagnifier(formControls.zoomBand));
        SendMouse(picture, QEvent::MouseButtonRelease, {30, 40}, Qt::NoButton);
        QVERIFY(!form->isDrawing());
        QCOMPARE(CentreAndMagnification(), pressed);
        QVERIFY(formControls.zoomBand->isVisible());
        QCOMPARE(formControls.zoomBand->size(), QSize(20, 20));

        SendMouse(formControls.zoomBand, QEvent::MouseMove, {3, 3}, Qt::NoButton);
        QCOMPARE(formControls.zoomBand->size(), QSize(0, 0));
    }

    // A picture larger than the window, scrolled to its bottom-right corner: the point zoomed
    // there becomes the new picture's centre, and the picture is scrolled so that it is in
    // sight.
    void zoomScrollsToTheNewCentre_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("zoom in") << 0;
        QTest::newRow("zoom out") << 1;
        QTest::newRow("zoom window") << 2;
    }
    void zoomScrollsToTheNewCentre() {
        QFETCH(int, command);
        shown->UseSquarePicture(640);
        DrawToTheEnd(*form);
        QScrollBar* across = formControls.pictureScrollArea->horizontalScrollBar();
        QScrollBar* down = formControls.pictureScrollArea->verticalScrollBar();
        QVERIFY(across->maximum() > 0 && down->maximum() > 0);
        across->setValue(across->maximum());
        down->setValue(down->maximum());

        QAction* actions[] = {formControls.zoomInAction, formControls.zoomOutAction,
                              formControls.zoomWindowAction};
        actions[command]->trigger();
        Drag({600, 600}, {{630, 630}});
        QVERIFY(form->isDrawing());
        const QRect inSight(QPoint(across->value(), down->value()),
                            formControls.pictureScrollArea->viewport()->size());
        QVERIFY2(inSight.contains(formControls.pictureView->geometry().center()),
                 qPrintable(
                     QStringLiteral("scrolled to %1, %2").arg(across->value()).arg(down->value())));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
    }

    // The mapping set when a fractal file is opened with its picture is the one a zoom uses.
    void zoomUsesTheMappingSetFromOutside() {
        DrawToTheEnd(*form);
        ViewMapping view;
        view.CenterRe = 0.5;
        view.CenterIm = -0.25;
        view.Magnification = 2.0;
        view.AspectRatio = 1.0;
        view.ImageWidth = 64;
        view.ImageHeight = 64;
        form->document().setViewMapping(view);
        QCOMPARE(form->document().viewMapping().YStep, 1.0 / 128);

        formControls.zoomInAction->trigger();
        SendMouse(formControls.pictureView, QEvent::MouseButtonPress, {32, 32}, Qt::LeftButton);
        QCOMPARE(CentreAndMagnification(),
                 QStringLiteral(" 5.00000000000000E-0001| 2.50000000000000E-0001|") +
                     MagnificationBefore);
        SendMouse(formControls.pictureView, QEvent::MouseButtonRelease, {32, 32}, Qt::NoButton);
        QCOMPARE(controls.magnificationEdit->text(), QStringLiteral(" 8.00000000000000E+0000"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
    }

    // At depth the status bar says so, and Zoom Window writes the centre from the full texts
    // with the digits the new view needs; Deep Zoom off draws the classic way.
    void zoomWindowAtDepthWritesLongCentreTexts() {
        controls.centreRealEdit->setText(QStringLiteral("0.000000000000000000001234567891"));
        controls.centreImaginaryEdit->setText(QStringLiteral("1.000000000000000000000987654321"));
        controls.magnificationEdit->setText(QStringLiteral("1e20"));
        DrawToTheEnd(*form);
        QVERIFY(formControls.deepPathLabel->isVisible());
        QVERIFY(formControls.deepZoomAction->isChecked());

        formControls.zoomWindowAction->trigger();
        Drag({40, 40}, {{30, 30}});
        // Centre pixel (35, 35) of 64 lines at 1e20: 3 pixel steps of 1/64e20 right of and
        // below the centre, 1.703317891e-21 and 1 + 5.18904321e-22; the band's 10 lines make
        // the magnification 6.4e20, and a sixteenth of its step needs 24 decimals.
        QCOMPARE(CentreAndMagnification(),
                 QStringLiteral("0.000000000000000000001703|1.000000000000000000000519| "
                                "6.40000000000000E+0020"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QVERIFY(formControls.deepPathLabel->isVisible());

        formControls.deepZoomAction->trigger();
        QVERIFY(!formControls.deepZoomAction->isChecked());
        DrawToTheEnd(*form);
        QVERIFY(formControls.deepPathLabel->isHidden());
        QVERIFY(!form->document().viewMapping().Deep);
        QVERIFY(prompts->shown.empty());
    }

    // A zoom whose centre would need more than a record's 32 characters says so, keeps the
    // magnification and draws nothing (the press, as always, made its pixel the centre).
    void zoomTooDeepForARecordIsRefused() {
        controls.centreRealEdit->setText(QStringLiteral("-0.1234567890123456789012345678"));
        controls.centreImaginaryEdit->setText(QStringLiteral("1"));
        controls.magnificationEdit->setText(QStringLiteral("1e26"));
        DrawToTheEnd(*form);
        QVERIFY(formControls.deepPathLabel->isVisible());

        formControls.zoomWindowAction->trigger();
        Drag({40, 40}, {{30, 30}});
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QVERIFY(prompts->shown[0].text.contains(QStringLiteral("32 characters")));
        QVERIFY(!form->isDrawing());
        // 6.4e26 would need 30 decimals after "-0.": 33 characters.
        QCOMPARE(controls.magnificationEdit->text(), QStringLiteral("1e26"));
    }
};

QTEST_MAIN(MainWindowZoomTest)
#include "MainWindowZoomTest.moc"
