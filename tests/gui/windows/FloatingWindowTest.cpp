// The floating windows' frame, shown on the Toolbox: roll-up, close, the caption colours and
// dragging by the caption strip with the outline that follows the pointer.
#include "windows/FloatingWindow.h"
#include "windows/ParametersWindow.h"
#include "windows/ToolboxWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

QWidget* VisibleOutline() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("dragOutline") && widget->isVisible())
            return widget;
    return nullptr;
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
        QCOMPARE(toolbox.captionLabel->text(), QStringLiteral("Toolbox"));
        QCOMPARE(toolbox.closeButton->geometry(), QRect(1, 0, 16, 14));
        // The roll button stands at the strip's right end.
        QCOMPARE(toolbox.rollButton->geometry().right(), 107 - 1 - 1 - 1);
        ParametersWindow parameters;
        QCOMPARE(parameters.size(), QSize(260, 309));
        QCOMPARE(parameters.captionLabel->text(), QStringLiteral("Parameters"));
        // White until it is first activated or deactivated.
        QCOMPARE(parameters.captionLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    // Roll up, close, show again: it comes back rolled up; rolling down gives the full height.
    void rollUpSurvivesClosing() {
        ToolboxWindow toolbox;
        QSignalSpy shown(&toolbox, &FloatingWindow::shownChanged);
        toolbox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbox));
        const QIcon upGlyph = toolbox.rollButton->icon();
        toolbox.rollButton->click();
        QVERIFY(toolbox.isRolledUp());
        QCOMPARE(toolbox.height(), FloatingWindow::CaptionHeight);
        QVERIFY(toolbox.rollButton->icon().cacheKey() != upGlyph.cacheKey());
        toolbox.closeButton->click();
        QVERIFY(!toolbox.isVisible());
        toolbox.show();
        QVERIFY(toolbox.isRolledUp());
        toolbox.rollButton->click();
        QCOMPARE(toolbox.height(), 166);
        QCOMPARE(toolbox.rollButton->icon().cacheKey(), upGlyph.cacheKey());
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
        QWidget* grip = onLabel ? static_cast<QWidget*>(toolbox.captionLabel)
                                : static_cast<QWidget*>(toolbox.captionStrip);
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

    void captionColoursFollowActivation() {
        ToolboxWindow toolbox;
        const QColor inactive = toolbox.captionStrip->palette().color(QPalette::Window);
        toolbox.show();
        toolbox.activateWindow();
        QTRY_VERIFY(toolbox.isActiveWindow());
        QCOMPARE(toolbox.captionStrip->palette().color(QPalette::Window),
                 toolbox.palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(toolbox.captionLabel->palette().color(QPalette::WindowText),
                 toolbox.palette().color(QPalette::Active, QPalette::HighlightedText));
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!toolbox.isActiveWindow());
        QCOMPARE(toolbox.captionStrip->palette().color(QPalette::Window), inactive);
    }

    void toolboxButtons() {
        ToolboxWindow toolbox;
        QCOMPARE(toolbox.startButton->text(), QStringLiteral("&Start!"));
        QCOMPARE(toolbox.startButton->toolTip(),
                 QStringLiteral("Start or stop drawing the fractal choosen."));
        QVERIFY(!toolbox.pauseButton->isEnabled());
        QCOMPARE(toolbox.zoomWindowButton->geometry(), QRect(52, 116, 49, 29));
        toolbox.showDrawingStarted();
        QCOMPARE(toolbox.startButton->text(), QStringLiteral("&Stop"));
        QVERIFY(toolbox.pauseButton->isEnabled());
        toolbox.showDrawingFinished(); // never paused: the design caption stays
        QCOMPARE(toolbox.pauseButton->text(), QStringLiteral("&Pause"));
        toolbox.showDrawingStarted();
        toolbox.showPaused(true);
        QCOMPARE(toolbox.pauseButton->text(), QStringLiteral("Continue"));
        toolbox.showDrawingFinished(); // ended while paused
        QCOMPARE(toolbox.startButton->text(), QStringLiteral("&Start"));
        QCOMPARE(toolbox.pauseButton->text(), QStringLiteral("Pause"));
        QVERIFY(!toolbox.pauseButton->isEnabled());
    }
};

QTEST_MAIN(FloatingWindowTest)
#include "FloatingWindowTest.moc"
