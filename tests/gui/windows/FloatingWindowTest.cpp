// The floating windows' frame, shown on the Toolbox: roll-up, close, the caption colours and
// dragging by the caption strip with the outline that follows the pointer.
#include "gui/windows/FloatingWindow.h"
#include "gui/windows/ParametersWindow.h"
#include "gui/windows/ToolboxWindow.h"
#include "tests/support/FloatingWindowParts.h"
#include "tests/support/ToolboxControls.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

namespace {

QWidget* VisibleOutline() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("dragOutline") && widget->isVisible())
            return widget;
    return nullptr;
}

// What a window manager does when it reports a window somewhere the program did not put it:
// the native window moves and Qt hears of it as a move of the window system's own.
void ReportWindowSystemMove(QWidget& window, QPoint to) {
    window.windowHandle()->setPosition(to);
    QCoreApplication::processEvents();
}

} // namespace

class FloatingWindowTest : public QObject {
    Q_OBJECT

private slots:
    void frameOfBothWindows() {
        ToolboxWindow toolbox;
        QCOMPARE(toolbox.size(), QSize(107, 166));
        QVERIFY(toolbox.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(toolbox.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(PartsOf(toolbox).captionLabel->text(), QStringLiteral("Toolbox"));
        QCOMPARE(PartsOf(toolbox).closeButton->geometry(), QRect(1, 0, 16, 14));
        // The roll button stands at the strip's right end.
        QCOMPARE(PartsOf(toolbox).rollButton->geometry().right(), 107 - 1 - 1 - 1);
        ParametersWindow parameters;
        QCOMPARE(parameters.size(), QSize(260, 309));
        QCOMPARE(PartsOf(parameters).captionLabel->text(), QStringLiteral("Parameters"));
        // White until it is first activated or deactivated.
        QCOMPARE(PartsOf(parameters).captionLabel->palette().color(QPalette::WindowText),
                 QColor(Qt::white));
    }

    // Roll up, close, show again: it comes back rolled up; rolling down gives the full height.
    void rollUpSurvivesClosing() {
        ToolboxWindow toolbox;
        QSignalSpy shown(&toolbox, &FloatingWindow::shownChanged);
        toolbox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbox));
        const QIcon upGlyph = PartsOf(toolbox).rollButton->icon();
        PartsOf(toolbox).rollButton->click();
        QVERIFY(toolbox.isRolledUp());
        QCOMPARE(toolbox.height(), FloatingWindow::CaptionHeight);
        QVERIFY(PartsOf(toolbox).rollButton->icon().cacheKey() != upGlyph.cacheKey());
        PartsOf(toolbox).closeButton->click();
        QVERIFY(!toolbox.isVisible());
        toolbox.show();
        QVERIFY(toolbox.isRolledUp());
        PartsOf(toolbox).rollButton->click();
        QCOMPARE(toolbox.height(), 166);
        QCOMPARE(PartsOf(toolbox).rollButton->icon().cacheKey(), upGlyph.cacheKey());
        QCOMPARE(shown.count(), 3);
        QCOMPARE(shown.at(1).at(0).toBool(), false);
        QCOMPARE(shown.at(2).at(0).toBool(), true);
    }

    // The outline follows the pointer while the window stays; the window moves on release.
    // A drag on the caption text works as one on the strip; the right button does nothing.
    void dragByTheCaption_data() {
        QTest::addColumn<bool>("onLabel");
        QTest::newRow("strip") << false;
        QTest::newRow("caption text") << true;
    }
    void dragByTheCaption() {
        QFETCH(bool, onLabel);
        ToolboxWindow toolbox;
        toolbox.move(100, 100);
        toolbox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbox));
        const QPoint start = toolbox.pos();
        QWidget* grip = onLabel ? static_cast<QWidget*>(PartsOf(toolbox).captionLabel)
                                : static_cast<QWidget*>(PartsOf(toolbox).captionStrip);
        const QPoint at(onLabel ? 10 : 80, 6);

        QTest::mousePress(grip, Qt::RightButton, {}, at);
        QVERIFY(VisibleOutline() == nullptr);
        QTest::mouseRelease(grip, Qt::RightButton, {}, at);

        QTest::mousePress(grip, Qt::LeftButton, {}, at);
        QWidget* outline = VisibleOutline();
        QVERIFY(outline != nullptr);
        QCOMPARE(outline->geometry(), toolbox.frameGeometry());
        QTest::mouseMove(grip, at + QPoint(30, 20));
        QCOMPARE(outline->pos(), start + QPoint(30, 20));
        QCOMPARE(toolbox.pos(), start); // only the outline moves
        QTest::mouseRelease(grip, Qt::LeftButton, {}, at + QPoint(30, 20));
        QVERIFY(VisibleOutline() == nullptr);
        QTRY_COMPARE(toolbox.pos(), start + QPoint(30, 20));
    }

    // Shown again right after being hidden, the window may be reported at the screen's corner
    // by a window manager still busy with the hiding, although it has not moved. The report is
    // undone: the window stays at its place, and a drag starts there. A later report is the
    // window manager's own move and is kept, so that the two never fight.
    void windowSystemReportAfterShowingIsUndone() {
        ToolboxWindow toolbox;
        toolbox.move(350, 230);
        toolbox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbox));
        toolbox.hide();
        toolbox.show();
        ReportWindowSystemMove(toolbox, QPoint(0, 0));
        QCOMPARE(toolbox.place(), QPoint(350, 230));
        QTRY_COMPARE(toolbox.pos(), QPoint(350, 230));

        QTest::mousePress(PartsOf(toolbox).captionStrip, Qt::LeftButton, {}, QPoint(80, 6));
        QWidget* outline = VisibleOutline();
        QVERIFY(outline != nullptr);
        QCOMPARE(outline->pos(), QPoint(350, 230));
        QTest::mouseRelease(PartsOf(toolbox).captionStrip, Qt::LeftButton, {}, QPoint(80, 6));

        ReportWindowSystemMove(toolbox, QPoint(40, 50));
        QCOMPARE(toolbox.place(), QPoint(40, 50));
        QCOMPARE(toolbox.pos(), QPoint(40, 50));
    }

    // Leaving and taking back the stay-on-top style makes a new native window: it stands at the
    // window's place, shown or hidden as before, also when Qt last heard another position.
    void stayOnTopChangeKeepsPlaceAndVisibility_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void stayOnTopChangeKeepsPlaceAndVisibility() {
        QFETCH(bool, shown);
        ToolboxWindow toolbox;
        toolbox.move(350, 230);
        toolbox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbox));
        toolbox.setVisible(shown);
        toolbox.setStaysOnTop(false);
        QVERIFY(!toolbox.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(toolbox.isVisible(), shown);
        QCOMPARE(toolbox.pos(), QPoint(350, 230));
        toolbox.setStaysOnTop(true);
        QVERIFY(toolbox.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(toolbox.isVisible(), shown);
        QCOMPARE(toolbox.pos(), QPoint(350, 230));
        QCOMPARE(toolbox.place(), QPoint(350, 230));
    }

    // While a modal dialog is open the window leaves the stay-on-top style, so that a click on
    // it cannot bring it over the dialog; it stays where it was, shown, and takes the style
    // back when the dialog closes. The style asked for meanwhile is the one it comes back to.
    void leavesTheStayOnTopStyleWhileAModalDialogIsOpen_data() {
        QTest::addColumn<bool>("askedMeanwhile");
        QTest::newRow("on top") << true;
        QTest::newRow("taken out meanwhile") << false;
    }
    void leavesTheStayOnTopStyleWhileAModalDialogIsOpen() {
        QFETCH(bool, askedMeanwhile);
        ToolboxWindow toolbox;
        toolbox.move(350, 230);
        toolbox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbox));
        QDialog box;
        bool outOfStyle = false;
        bool stillOutOfStyle = false;
        bool shownMeanwhile = false;
        QPoint placeMeanwhile;
        // Looked at while the dialog runs; the dialog is closed whatever is seen.
        QTimer::singleShot(0, &box, [&] {
            const auto onTop = [&] {
                return toolbox.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            };
            outOfStyle = QTest::qWaitFor([&] { return !onTop(); });
            shownMeanwhile = toolbox.isVisible();
            placeMeanwhile = toolbox.pos();
            toolbox.setStaysOnTop(askedMeanwhile);
            stillOutOfStyle = !onTop();
            box.reject();
        });
        box.exec();
        QVERIFY(outOfStyle);
        QVERIFY(shownMeanwhile);
        QCOMPARE(placeMeanwhile, QPoint(350, 230));
        QVERIFY(stillOutOfStyle);
        QTRY_COMPARE(toolbox.windowFlags().testFlag(Qt::WindowStaysOnTopHint), askedMeanwhile);
        QVERIFY(toolbox.isVisible());
        QCOMPARE(toolbox.pos(), QPoint(350, 230));
    }

    void captionColoursFollowActivation() {
        ToolboxWindow toolbox;
        const QColor inactive = PartsOf(toolbox).captionStrip->palette().color(QPalette::Window);
        toolbox.show();
        toolbox.activateWindow();
        QTRY_VERIFY(toolbox.isActiveWindow());
        QCOMPARE(PartsOf(toolbox).captionStrip->palette().color(QPalette::Window),
                 toolbox.palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(PartsOf(toolbox).captionLabel->palette().color(QPalette::WindowText),
                 toolbox.palette().color(QPalette::Active, QPalette::HighlightedText));
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!toolbox.isActiveWindow());
        QCOMPARE(PartsOf(toolbox).captionStrip->palette().color(QPalette::Window), inactive);
    }

    // A button's hint shows on hover also while another window of the program is the active
    // one.
    void hintsShowWhileAnotherWindowIsActive() {
        ToolboxWindow toolbox;
        toolbox.move(100, 100);
        toolbox.show();
        QWidget other;
        other.setGeometry(400, 100, 100, 100);
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        QVERIFY(!toolbox.isActiveWindow());
        QTest::mouseMove(ControlsOf(toolbox).zoomInButton, QPoint(20, 10));
        QTest::mouseMove(ControlsOf(toolbox).zoomInButton, QPoint(21, 11));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Zoom in (4 times)."));
        QToolTip::hideText();
    }

    // Enter presses the button that has the focus, and Start, the default button, when none
    // has; a disabled Start is not pressed.
    void enterPressesTheDefaultButton_data() {
        QTest::addColumn<QString>("focused"); // object name, empty for the window itself
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("startEnabled");
        QTest::addColumn<QString>("pressed"); // empty for none
        QTest::newRow("Return, no button focused")
            << QString() << int(Qt::Key_Return) << true << QStringLiteral("startButton");
        QTest::newRow("Enter, no button focused")
            << QString() << int(Qt::Key_Enter) << true << QStringLiteral("startButton");
        QTest::newRow("Return on Start") << QStringLiteral("startButton") << int(Qt::Key_Return)
                                         << true << QStringLiteral("startButton");
        QTest::newRow("Return on Zoom Out")
            << QStringLiteral("zoomOutButton") << int(Qt::Key_Return) << true
            << QStringLiteral("zoomOutButton");
        QTest::newRow("Start disabled") << QString() << int(Qt::Key_Return) << false << QString();
    }
    void enterPressesTheDefaultButton() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(bool, startEnabled);
        QFETCH(QString, pressed);
        ToolboxWindow toolbox;
        ControlsOf(toolbox).startButton->setEnabled(startEnabled);
        toolbox.show();
        toolbox.activateWindow();
        QTRY_VERIFY(toolbox.isActiveWindow());
        QWidget* target = &toolbox;
        if (!focused.isEmpty()) {
            target = toolbox.findChild<QPushButton*>(focused);
            target->setFocus();
        } else if (QWidget* focus = toolbox.focusWidget()) {
            focus->clearFocus();
        }
        QStringList clicked;
        for (QPushButton* button : toolbox.findChildren<QPushButton*>())
            connect(button, &QPushButton::clicked, &toolbox,
                    [&clicked, button] { clicked << button->objectName(); });
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    }

    // A click on another button leaves the focus on Start: Enter goes on pressing Start.
    void enterPressesStartAfterAClickOnAnotherButton() {
        ToolboxWindow toolbox;
        toolbox.show();
        toolbox.activateWindow();
        QTRY_VERIFY(toolbox.isActiveWindow());
        QSignalSpy started(ControlsOf(toolbox).startButton, &QPushButton::clicked);
        QSignalSpy zoomed(ControlsOf(toolbox).zoomInButton, &QPushButton::clicked);
        QTest::mouseClick(ControlsOf(toolbox).zoomInButton, Qt::LeftButton);
        QCOMPARE(zoomed.count(), 1);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(&toolbox),
                        Qt::Key_Return);
        QCOMPARE(started.count(), 1);
        QCOMPARE(zoomed.count(), 1);
    }

    void toolboxButtons() {
        ToolboxWindow toolbox;
        QCOMPARE(ControlsOf(toolbox).startButton->text(), QStringLiteral("&Start!"));
        QCOMPARE(ControlsOf(toolbox).startButton->toolTip(),
                 QStringLiteral("Start or stop drawing the fractal choosen."));
        QVERIFY(!ControlsOf(toolbox).pauseButton->isEnabled());
        QCOMPARE(ControlsOf(toolbox).zoomWindowButton->geometry(), QRect(52, 116, 49, 29));
        toolbox.showDrawingStarted();
        QCOMPARE(ControlsOf(toolbox).startButton->text(), QStringLiteral("&Stop"));
        QVERIFY(ControlsOf(toolbox).pauseButton->isEnabled());
        toolbox.showDrawingFinished(); // never paused: the design caption stays
        QCOMPARE(ControlsOf(toolbox).pauseButton->text(), QStringLiteral("&Pause"));
        toolbox.showDrawingStarted();
        toolbox.showPaused(true);
        QCOMPARE(ControlsOf(toolbox).pauseButton->text(), QStringLiteral("Continue"));
        toolbox.showDrawingFinished(); // ended while paused
        QCOMPARE(ControlsOf(toolbox).startButton->text(), QStringLiteral("&Start"));
        QCOMPARE(ControlsOf(toolbox).pauseButton->text(), QStringLiteral("Pause"));
        QVERIFY(!ControlsOf(toolbox).pauseButton->isEnabled());
    }
};

QTEST_MAIN(FloatingWindowTest)
#include "FloatingWindowTest.moc"
