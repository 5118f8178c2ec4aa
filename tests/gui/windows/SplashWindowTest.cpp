// The splash window closes by itself after its countdown, or at once when the user closes it;
// either way start-up is told (finished) exactly once.
#include "gui/windows/SplashWindow.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class SplashWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheShadowedTitle() {
        SplashWindow splash;
        QCOMPARE(splash.width(), 381);
        QCOMPARE(splash.titleLabel->text(), QStringLiteral("Quintara 1.5"));
        QCOMPARE(splash.titleShadowLabel->text(), QStringLiteral("Quintara 1.5"));
        // The blue title lies 2 pixels left of and below its black shadow.
        QCOMPARE(splash.titleLabel->pos() - splash.titleShadowLabel->pos(), QPoint(-2, 2));
        QCOMPARE(splash.titleLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(splash.descriptionLabel->text().startsWith(
            QStringLiteral("Truecolor fractal explorer program by ")));
        QVERIFY(splash.descriptionLabel->text().endsWith(
            QStringLiteral("For better results set screen colors to 32000 or more.")));
    }

    void closesByItself() {
        SplashWindow splash;
        QSignalSpy finished(&splash, &QDialog::finished);
        splash.show();
        QCOMPARE(splash.countdown(), 2);
        QVERIFY(splash.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.countdown(), 0);
    }

    void closedEarlyLetsStartUpGoOnAtOnce() {
        SplashWindow splash;
        QSignalSpy finished(&splash, &QDialog::finished);
        splash.show();
        splash.close();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.countdown(), 2);
    }
};

QTEST_MAIN(SplashWindowTest)
#include "SplashWindowTest.moc"
