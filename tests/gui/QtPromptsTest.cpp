// The real prompts: every message box and file dialog stands wholly on the screen and above the
// floating windows, which stay on top of the other windows; the save dialog, driven as a user
// drives it, gives a name typed without an extension that of the filter chosen.
#include "gui/QtPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the file dialog once it is shown.
void WhenFileDialogShows(const std::function<void(QFileDialog*)>& act) {
    // Polls every 10 ms until a visible file dialog is the active modal widget, then runs act
    // once. The timer is created on the heap so it outlives this function, and it must be armed
    // before the dialog opens, because the modal call blocks the caller and the timer only fires
    // inside that dialog's event loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks that come before the dialog appears, or while some other modal widget is active,
        // just return so that polling goes on.
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        // The timer is still emitting timeout inside this lambda, so it is scheduled for deletion
        // with deleteLater rather than deleted here.
        poll->deleteLater();
        act(dialog);
    });
    poll->start(10);
}


// Records the first visible modal dialog that WhileShown catches. If no dialog came up before show
// returned, seen stays false.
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
    // A timer on the stack works here because show() blocks in the dialog's modal loop while the
    // timer is alive, and the timer is destroyed on return so it can never fire later. The
    // reference captures in the lambda rely on this.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll.stop();
        seen.seen = true;
        // Records whether the dialog carries the stays-on-top hint, which the test needs so the
        // dialog sits above the floating windows.
        seen.onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.modal = dialog->isModal();
        // frameGeometry includes the window decorations, so the on-screen check covers the title
        // bar and borders as well.
        seen.frame = dialog->frameGeometry();
        // Rejecting ends the modal loop so that show() can return, and the prompt gets a cancelled
        // answer.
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
    // filtersDown counts Down key presses from the first filter. On the "all files" row the filter
    // pattern is *.*, which has no extension of its own, so that row expects pic.bmp to carry the
    // default extension bmp.
    void chosenFilterGivesATypedNameItsExtension_data() {
        QTest::addColumn<int>("filtersDown"); // how far down the list the user goes
        QTest::addColumn<QString>("saved");
        QTest::newRow("bitmap filter") << 0 << QStringLiteral("pic.bmp");
        QTest::newRow("PNG filter") << 1 << QStringLiteral("pic.png");
        QTest::newRow("all files") << 2 << QStringLiteral("pic.bmp");
    }

    void chosenFilterGivesATypedNameItsExtension() {
        QFETCH(int, filtersDown);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Prompts::FileDialog request;
        request.Title = QStringLiteral("Save Image File");
        // Alternating description|pattern pairs make three filters, and the filtersDown counts
        // assume the dialog lists them in this order.
        request.Filter =
            QStringLiteral("Immagini (*.bmp)|*.bmp|Immagini PNG (*.png)|*.png|Tutti i file|*.*");
        request.DefaultExtension = QStringLiteral("bmp");
        request.Directory = dir.path();
        request.PromptBeforeReplacing = true;

        bool driven = false;
        WhenFileDialogShows([&](QFileDialog* dialog) {
            // These object names belong to the widgets of Qt's own, non-native file dialog. If
            // either widget is missing, the dialog is rejected and driven stays false, so the test
            // fails instead of hanging.
            auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!filters || !name) {
                dialog->reject();
                return;
            }
            for (int step = 0; step < filtersDown; ++step)
                QTest::keyClick(filters, Qt::Key_Down);
            // Clearing removes any name the dialog filled in, so the typed text is exactly "pic".
            name->clear();
            QTest::keyClicks(name, QStringLiteral("pic"));
            driven = true;
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
        });
        QtPrompts prompts;
        // saveFile blocks in the dialog's modal loop, and the timer armed above drives the dialog
        // from inside that loop.
        const std::optional<QString> chosen = prompts.saveFile(request);
        QVERIFY(driven);
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, QDir(dir.path()).filePath(saved));
    }

    // The extension is taken from the pattern in parentheses, even when there is no space before
    // the parenthesis. A wildcard of *.* or * gives an empty string.
    void extensionOfAFilter() {
        QCOMPARE(QtPrompts::extensionOfFilter(QStringLiteral("Immagini PNG (*.png)")),
                 QStringLiteral("png"));
        QCOMPARE(QtPrompts::extensionOfFilter(QStringLiteral("Mandelbrot File List(*.mnl)")),
                 QStringLiteral("mnl"));
        QCOMPARE(QtPrompts::extensionOfFilter(QStringLiteral("Tutti i file (*.*)")), QString());
        QCOMPARE(QtPrompts::extensionOfFilter(QStringLiteral("Everything (*)")), QString());
    }

    void everyDialogStandsAboveTheFloatingWindows_data() {
        QTest::addColumn<int>("dialog");
        QTest::newRow("warning") << 0;
        QTest::newRow("question") << 1;
        QTest::newRow("open") << 2;
        QTest::newRow("save") << 3;
    }
    void everyDialogStandsAboveTheFloatingWindows() {
        QFETCH(int, dialog);
        // availableGeometry leaves out taskbars and panels, so each dialog must fit within the
        // usable area.
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        // The main window in the screen's bottom-right corner, partly off it.
        QWidget mainWindow;
        // With x at right minus 100 and y at bottom minus 60, only a 100 by 60 corner of the
        // window is on screen. A dialog centred on this parent would spill off the screen, so the
        // test passes only if the prompts place the dialog inside it.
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
            // Case 3 and any other value both open the save dialog.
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
        // On failure, prints the frame as x,y widthxheight.
        QVERIFY2(screen.contains(seen.frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(seen.frame.x())
                                                             .arg(seen.frame.y())
                                                             .arg(seen.frame.width())
                                                             .arg(seen.frame.height())));
    }
};

// Creates the QApplication and runs each private slot, feeding it the rows from its matching _data
// slot.
QTEST_MAIN(QtPromptsTest)
#include "QtPromptsTest.moc"
