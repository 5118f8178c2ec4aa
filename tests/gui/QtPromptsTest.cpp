// The real prompts: every message box and file dialog stands wholly on the screen and above the
// floating windows, which stay on top of the other windows.
#include "QtPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct SeenDialog {
    bool seen = false;
    bool onTop = false;
    bool modal = false;
    QRect frame;
};

// Calls show, which runs a modal dialog; the dialog is looked at as soon as it is up, then
// cancelled.
SeenDialog WhileShown(const std::function<void()>& show) {
    SeenDialog seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll.stop();
        seen.seen = true;
        seen.onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.modal = dialog->isModal();
        seen.frame = dialog->frameGeometry();
        dialog->reject();
    });
    poll.start();
    show();
    return seen;
}

} // namespace

class QtPromptsTest : public QObject {
    Q_OBJECT

private slots:
    void everyDialogStandsAboveTheFloatingWindows_data() {
        QTest::addColumn<int>("dialog");
        QTest::newRow("warning") << 0;
        QTest::newRow("question") << 1;
        QTest::newRow("open") << 2;
        QTest::newRow("save") << 3;
    }
    void everyDialogStandsAboveTheFloatingWindows() {
        QFETCH(int, dialog);
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        // The main window in the screen's bottom-right corner, partly off it.
        QWidget mainWindow;
        mainWindow.setGeometry(screen.right() - 100, screen.bottom() - 60, 300, 300);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        QtPrompts prompts(&mainWindow);
        QTemporaryDir dir;
        Prompts::FileDialog file;
        file.Title = QStringLiteral("Open a Mandelbrot File");
        file.Filter = QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*");
        file.DefaultExtension = QStringLiteral("mnd");
        file.Directory = dir.path();

        const SeenDialog seen = WhileShown([&] {
            switch (dialog) {
            case 0:
                prompts.warning(QStringLiteral("Color type not identified"));
                break;
            case 1:
                prompts.show(Prompts::Kind::Confirmation,
                             QStringLiteral("Do you want to save image too ?"),
                             Prompts::Buttons::YesNoCancel);
                break;
            case 2:
                prompts.openFile(file);
                break;
            default:
                prompts.saveFile(file);
                break;
            }
        });
        QVERIFY(seen.seen);
        QVERIFY(seen.modal);
        QVERIFY(seen.onTop);
        QVERIFY2(screen.contains(seen.frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(seen.frame.x())
                                                             .arg(seen.frame.y())
                                                             .arg(seen.frame.width())
                                                             .arg(seen.frame.height())));
    }
};

QTEST_MAIN(QtPromptsTest)
#include "QtPromptsTest.moc"
