// The main window with both floating windows: the View menu and its check marks, Auto Hide,
// the Toolbox's buttons and keys, and the settings file read at start-up and written at the end.
#include "core/record/FractalRecord.h"
#include "core/settings/IniFile.h"
#include "gui/MainWindow.h"
#include "gui/widgets/PictureView.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/windows/ParametersWindow.h"
#include "gui/windows/ToolboxWindow.h"
#include "tests/support/FloatingWindowParts.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/ParametersControls.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ToolboxControls.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Upper bound, in milliseconds, for each wait on a drawing to end: 20 seconds, used by every QTRY
// wait below that follows a start-up or a started drawing.
constexpr int DrawingTimeout = 20000; // ms

// Creates or truncates the file and writes the bytes as given, with no newline added. A failed
// open records a test failure and returns from this helper only, so the calling test goes on.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// An unopenable file gives an empty array, so a comparison with expected content fails instead of
// stopping the test.
QByteArray ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A small fractal file, so that start-up drawings end quickly.
void WriteFractal(const QString& path, const char* name, const char* width = "32") {
    // Only Name, Width and Height are set over the starting record. Each file gets a width of its
    // own, for example "48" for other.mnd against the default "32", so the width of the drawn
    // bitmap later shows which file was read.
    FractalRecord record = StartingRecord("");
    record.Name = name;
    record.Width = width;
    record.Height = "32";
    const auto bytes = record.ToBytes();
    // Exactly FractalRecord::Size bytes of the record's byte form are written.
    WriteText(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), FractalRecord::Size));
}

} // namespace

// Each test builds the main window and both floating windows afresh and attaches them. init and
// cleanup give each test its own temporary folder, which holds the settings file and the small
// fractal file.
class FloatingWindowsTest : public QObject {
    Q_OBJECT

private:
    // Records the message boxes instead of showing them. The main window takes it by reference, so
    // it is made first and destroyed last.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<MainWindow> form;
    MainWindowControls formControls{}; // the main window's, found by name
    std::unique_ptr<ParametersWindow> parameters;
    ParametersControls controls{}; // the Parameters window's, found by name
    std::unique_ptr<ToolboxWindow> toolbox;
    ToolboxControls toolboxControls{}; // its buttons, found by name
    // Owns the temporary folder. It must outlive the windows, since the settings path and the
    // fractal files point into it.
    std::unique_ptr<QTemporaryDir> dir;

    // The settings file is always quintara.ini inside this test's own folder.
    QString settingsPath() const { return dir->filePath(QStringLiteral("quintara.ini")); }

    // The start-up sequence up to the settings.
    void create() {
        // The prompts come first because the MainWindow constructor takes them. The settings path
        // is set before show, but nothing is read here: a test that calls only create starts with
        // no settings loaded and no drawing.
        prompts = std::make_unique<ScriptedPrompts>();
        form = std::make_unique<MainWindow>(*prompts);
        formControls = ControlsOf(*form);
        toolbox = std::make_unique<ToolboxWindow>();
        form->attachToolboxWindow(toolbox.get());
        toolboxControls = ControlsOf(*toolbox);
        parameters = std::make_unique<ParametersWindow>();
        controls = ControlsOf(*parameters);
        form->attachParametersWindow(parameters.get());
        form->setSettingsPath(settingsPath());
        form->show();
    }
    // The floating windows go before the main window they are attached to, and the prompts go
    // last. Resetting an empty pointer does nothing, so cleanup may call this after a test that
    // never created the windows.
    void destroy() {
        toolbox.reset();
        parameters.reset();
        form.reset();
        prompts.reset();
    }
    // Start-up with the settings and a small starting fractal, waiting for its drawing.
    void startUp(const QString& commandLine = QString()) {
        // With no command line given, small.mnd is passed, so the start-up drawing is only 32
        // pixels wide and ends quickly. The wait then makes sure no drawing is running when the
        // test's checks begin.
        create();
        form->loadSettings(commandLine.isEmpty() ? dir->filePath(QStringLiteral("small.mnd"))
                                                 : commandLine);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
    }
    // Keeps the same folder, so the settings written by the first run are the ones read by the
    // second.
    void restart(const QString& commandLine = QString()) {
        destroy();
        startUp(commandLine);
    }

private slots:
    void init() {
        // Each test gets a new empty folder holding only small.mnd. A settings file exists only
        // when the test writes one.
        dir = std::make_unique<QTemporaryDir>();
        WriteFractal(dir->filePath(QStringLiteral("small.mnd")), "Small");
    }
    // The windows are destroyed before the folder is removed.
    void cleanup() {
        destroy();
        dir.reset();
    }

    // With no settings file at all, the window takes its defaults: top left at (150, 150), size
    // 300x300, Parameters at (300, 200), Toolbox at (50, 200), and all four marks checked.
    void firstStartWithoutAFileGivesTheDefaults() {
        startUp();
        QVERIFY(!form->isMaximized());
        QCOMPARE(form->geometry().topLeft(), QPoint(150, 150));
        QCOMPARE(form->size(), QSize(300, 300));
        QCOMPARE(parameters->pos(), QPoint(300, 200));
        QCOMPARE(toolbox->pos(), QPoint(50, 200));
        QVERIFY(parameters->isVisible() && toolbox->isVisible());
        QVERIFY(!formControls.statusPanel->isHidden());
        // The action's text goes into the failure message, so a failure names the mark that was
        // left unchecked.
        for (QAction* mark : {formControls.autoHideAction, formControls.parametersAction,
                              formControls.toolboxAction, formControls.statusBarAction})
            QVERIFY2(mark->isChecked(), qPrintable(mark->text()));
        QCOMPARE(toolboxControls.startButton->text(), QStringLiteral("&Start"));
    }

    // Status 3 maximizes the window and ignores the stored place. Statuses 1, 2, 0 and -1 apply
    // the place. Status 4 does neither, so the window keeps the size it was created with.
    void statusDecidesStateAndPlacement_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("3 maximized") << 3 << false << true;
        QTest::newRow("1 normal") << 1 << true << false;
        QTest::newRow("2") << 2 << true << false;
        QTest::newRow("0") << 0 << true << false;
        QTest::newRow("negative") << -1 << true << false;
        QTest::newRow("4") << 4 << false << false;
    }
    void statusDecidesStateAndPlacement() {
        QFETCH(int, status);
        QFETCH(bool, placed);
        QFETCH(bool, maximized);
        // Top is written in hexadecimal: 0x40 is 64, and the expected top of 64 shows that this
        // form is read as a number.
        WriteText(settingsPath(), QStringLiteral("[MainForm]\nStatus=%1\nTop=0x40\nLeft=70\n"
                                                 "Width=400\nHeight=350\n")
                                      .arg(status)
                                      .toLatin1());
        startUp();
        QCOMPARE(form->isMaximized(), maximized);
        if (placed) {
            // Left=70 gives x 70, and Top=0x40 gives y 64.
            QCOMPARE(form->geometry().topLeft(), QPoint(70, 64));
            QCOMPARE(form->size(), QSize(400, 350));
        } else if (!maximized) {
            // 373x413 is the size the main window has before any settings are applied.
            QCOMPARE(form->size(), QSize(373, 413)); // as created
        }
    }

    void parametersZeroHidesTheWindow() {
        // Each of the three options is read on its own: the Parameters window is hidden while the
        // Toolbox stays shown, and the Auto Hide mark is cleared.
        WriteText(settingsPath(), "[Options]\nParameters=0\nToolbox=1\nAutohide=0\n");
        startUp();
        QVERIFY(!parameters->isVisible());
        QVERIFY(!formControls.parametersAction->isChecked());
        QVERIFY(toolbox->isVisible());
        QVERIFY(!formControls.autoHideAction->isChecked());
        formControls.parametersAction->trigger(); // View > Parameters brings it back
        QVERIFY(parameters->isVisible());
        QVERIFY(formControls.parametersAction->isChecked());
    }

    // Bad numbers, missing keys and windows far off every screen: what cannot be used takes
    // its default, and every window can be seen.
    void damagedFileGivesDefaultsAndVisibleWindows() {
        // Lines before the first section, a header without its closing bracket, and values that
        // are not usable numbers are all passed over. The main window and the Parameters window
        // therefore take every default. The Toolbox still takes Left=0x20, which is 32, but falls
        // back to the default top of 200 because 12.5 is not an integer. Toolbox=maybe leaves it
        // shown, while Statusbar=0 hides the status panel.
        WriteText(settingsPath(), "garbage without section\n[MainForm\nStatus=one\n"
                                  "[MainForm]\nTop=-30000\nLeft=99999\nWidth=-5\nHeight=abc\n"
                                  "[Parameters]\nTop=5000\nLeft=5000\n"
                                  "[Toolbox]\nTop=12.5\nLeft=0x20\n"
                                  "[Options]\nToolbox=maybe\nStatusbar=0\n");
        startUp();
        QCOMPARE(form->geometry().topLeft(), QPoint(150, 150));
        QCOMPARE(form->size(), QSize(300, 300));
        QCOMPARE(parameters->pos(), QPoint(300, 200));
        QCOMPARE(toolbox->pos(), QPoint(32, 200));
        QVERIFY(toolbox->isVisible());
        QVERIFY(formControls.statusPanel->isHidden());
        QVERIFY(!formControls.statusBarAction->isChecked());
    }

    // Everything the end of a run writes comes back at the next start; keys of others stay.
    void settingsSurviveARestart() {
        // Theme and the whole [Other] section are unknown to the program. They must still be in
        // the file after saving, together with the unchanged Starting Values.
        WriteText(settingsPath(), "[Options]\nStarting Values=None\nTheme=dark\n[Other]\nA=1\n");
        startUp();
        form->move(120, 90);
        form->resize(420, 380);
        parameters->move(400, 60);
        toolbox->move(20, 300);
        // Closing the Toolbox by its own button is what makes the saved file say Toolbox=0.
        PartsOf(*toolbox).closeButton->click();
        formControls.autoHideAction->trigger();
        formControls.statusBarAction->trigger();
        QVERIFY(form->saveSettings());
        const IniFile written = IniFile::Load(settingsPath().toStdString());
        QCOMPARE(written.Value("Options", "Theme"), std::optional<std::string>("dark"));
        QCOMPARE(written.Value("Other", "A"), std::optional<std::string>("1"));
        QCOMPARE(written.Value("Options", "Toolbox"), std::optional<std::string>("0"));
        QCOMPARE(written.Value("Options", "Starting Values"), std::optional<std::string>("None"));

        // The size is compared with what the window reports after resize, not with the requested
        // 420x380.
        const QSize size = form->size();
        restart();
        QCOMPARE(form->pos(), QPoint(120, 90));
        QCOMPARE(form->size(), size);
        QCOMPARE(parameters->pos(), QPoint(400, 60));
        QCOMPARE(toolbox->pos(), QPoint(20, 300));
        QVERIFY(!toolbox->isVisible());
        QVERIFY(!formControls.toolboxAction->isChecked());
        QVERIFY(!formControls.autoHideAction->isChecked());
        QVERIFY(formControls.statusPanel->isHidden());
        QVERIFY(!formControls.statusBarAction->isChecked());
    }

    void maximizedKeepsTheEarlierPlacement() {
        // The window is in normal state with a known place before it is maximized.
        WriteText(settingsPath(), "[MainForm]\nStatus=1\nTop=40\nLeft=30\nWidth=350\nHeight=320\n");
        startUp();
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
        QVERIFY(form->saveSettings());
        const IniFile written = IniFile::Load(settingsPath().toStdString());
        // The saved status is 3, but Top and Width keep the earlier normal place (40 and 350), not
        // the maximized geometry.
        QCOMPARE(written.ReadInteger("MainForm", "Status", 0), 3);
        QCOMPARE(written.ReadInteger("MainForm", "Top", 0), 40);
        QCOMPARE(written.ReadInteger("MainForm", "Width", 0), 350);
    }

    // A settings file that exists but cannot be read gives the defaults, without waiting or
    // filling the memory, and is never written over: neither at the end nor by Starting Values.
    void unreadableSettingsFileIsLeftAsItIs_data() {
        // Each row gives the kind of file to set up and the reason expected in the message. The
        // permission row is added only when the test is not run as root.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("failing read") << "failing"
                                      << "Input/output error";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "it is not a regular file";
        QTest::newRow("named pipe") << "fifo"
                                    << "it is not a regular file";
        if (::geteuid() != 0) // root reads every file
            QTest::newRow("no permission") << "locked"
                                           << "Permission denied";
    }
    void unreadableSettingsFileIsLeftAsItIs() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const std::filesystem::path path = settingsPath().toStdString();
        // A symbolic link to /proc/self/mem makes the open succeed and the read fail, which gives
        // the Input/output error.
        if (kind == QLatin1String("failing")) // reading a process's memory from 0 fails
            std::filesystem::create_symlink("/proc/self/mem", path);
        // /dev/zero never ends and a named pipe waits for a writer. The expected reason shows that
        // both are refused as not regular files before any read.
        if (kind == QLatin1String("zero")) std::filesystem::create_symlink("/dev/zero", path);
        if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        // The file has known content and then loses every permission, so the test can later check
        // that its bytes were left as they were.
        if (kind == QLatin1String("locked")) {
            WriteText(settingsPath(), "; mine\n[Options]\nParameters=0\n");
            std::filesystem::permissions(path, std::filesystem::perms::none);
        }
        // The type, the permissions and any link target are taken before start-up so that they can
        // be compared after both writes have been refused.
        const auto before = std::filesystem::symlink_status(path);
        const auto target = std::filesystem::is_symlink(before)
                                ? std::filesystem::read_symlink(path)
                                : std::filesystem::path();
        // The expected start of every message. startsWith is used so that the message may carry
        // more text after the reason.
        const QString told = QStringLiteral("The settings file ") + settingsPath() +
                             QStringLiteral(" cannot be read: ") + reason;

        startUp();
        // Start-up shows exactly one box, a warning, and then goes on with the default places.
        QCOMPARE(prompts->shown.size(), std::size_t(1));
        QCOMPARE(prompts->shown.front().kind, Prompts::Kind::Warning);
        QVERIFY2(prompts->shown.front().text.startsWith(told),
                 qPrintable(prompts->shown.front().text));
        QCOMPARE(parameters->pos(), QPoint(300, 200)); // the default place
        QVERIFY(parameters->isVisible());

        // Both writes return false and each adds one error box with the same start: one warning
        // plus two errors makes three boxes in all.
        QVERIFY(!form->writeStartingValues(QStringLiteral("None")));
        QVERIFY(!form->saveSettings());
        QCOMPARE(prompts->shown.size(), std::size_t(3));
        for (std::size_t box : {1, 2}) {
            QCOMPARE(prompts->shown[box].kind, Prompts::Kind::Error);
            QVERIFY2(prompts->shown[box].text.startsWith(told),
                     qPrintable(prompts->shown[box].text));
        }
        // Neither the file's type, nor its permissions, nor the target of a link may have changed.
        const auto after = std::filesystem::symlink_status(path);
        QCOMPARE(after.type(), before.type());
        QCOMPARE(after.permissions(), before.permissions());
        if (std::filesystem::is_symlink(after))
            QCOMPARE(std::filesystem::read_symlink(path), target);
        if (kind == QLatin1String("locked")) {
            // Owner read is given back only so that the unchanged content can be read here.
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
            QCOMPARE(ReadText(settingsPath()), QByteArray("; mine\n[Options]\nParameters=0\n"));
        }
        // Only small.mnd and the settings file may be in the folder afterwards.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir->path().toStdString()),
                               std::filesystem::directory_iterator()),
                 2); // the fractal file and the settings file: no temporary left
    }

    void failedWriteIsReportedAndTheOldFileStays() {
        create();
        // A regular file named blocker makes a path below it impossible to create, so the save
        // must fail.
        WriteText(dir->filePath(QStringLiteral("blocker")), "a file, not a directory");
        form->setSettingsPath(dir->filePath(QStringLiteral("blocker/quintara.ini")));
        // The floating windows stay on top of everything: they step back while the box shows.
        QVERIFY(parameters->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QList<bool> onTopDuringBox;
        // Runs while each box is shown and records the stay-on-top flag of both floating windows
        // at that moment.
        prompts->onBox = [&](const ScriptedPrompts::Shown&) {
            onTopDuringBox << parameters->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                           << toolbox->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        };
        QVERIFY(!form->saveSettings());
        // Both flags are cleared while the box shows and set again once it is gone.
        QCOMPARE(onTopDuringBox, QList<bool>({false, false}));
        QVERIFY(parameters->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(toolbox->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(prompts->shown.size(), std::size_t(1));
        QCOMPARE(prompts->shown.front().kind, Prompts::Kind::Error);
        // The lines of the message are separated by carriage returns, and the last line says that
        // no file was changed.
        QCOMPARE(prompts->shown.front().text,
                 QStringLiteral("Unable to write to ") + form->settingsPath() +
                     QStringLiteral("\rcannot create a file in the folder ") +
                     dir->filePath(QStringLiteral("blocker")) +
                     QStringLiteral(": Not a directory.\rNo file on disk has been changed."));
        // The failed save left the blocking file untouched.
        QCOMPARE(ReadText(dir->filePath(QStringLiteral("blocker"))),
                 QByteArray("a file, not a directory"));
        // Closing still ends the program after the report.
        form->close();
        QVERIFY(!form->isVisible());
    }

    // A settings file the user has made read-only stays as it is: the first write that fails
    // says why, later ones in the same run say nothing more. Root may write any file, so an
    // ordinary user does this part.
    void readOnlySettingsFileIsLeftAndReportedOnce() {
        create();
        // The content includes a comment line, so the check at the end shows the file was not
        // rewritten.
        const QByteArray mine("[MainForm]\nStatus=1\n; kept as it is\n");
        WriteText(settingsPath(), mine);
        QVERIFY(ordinary_user::GiveToOrdinaryUser(settingsPath().toStdString()));
        QVERIFY(QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner |
                                                          QFileDevice::ReadGroup |
                                                          QFileDevice::ReadOther));
        // The folder is writable and searchable by everyone, so the save can fail only because of
        // the file's own write protection.
        QVERIFY(QFile::setPermissions(dir->path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther));
        const QString expected =
            QStringLiteral("Unable to write to ") + settingsPath() +
            QStringLiteral("\rthe file is write-protected: Permission denied.\rNo file on disk "
                           "has been changed.");
        // The lambda's result is a code: 0 passes, 1 means a write succeeded, 2 a wrong number of
        // boxes, 3 a wrong message, and 4 a folder the user cannot reach. An empty result means no
        // ordinary user could be used. The || chain stops at the first write that succeeds.
        const std::optional<int> status = ordinary_user::RunAsOrdinaryUser([&] {
            // The folder is checked before any write, so that a folder out of reach is skipped
            // rather than reported as a failure.
            if (::access(QFile::encodeName(dir->path()).constData(), W_OK | X_OK) != 0) return 4;
            if (form->saveSettings() || form->writeStartingValues(QStringLiteral("x.mnd")) ||
                form->saveSettings())
                return 1;
            // Three failed writes must give only one box: the first failure is reported and the
            // later ones say nothing.
            if (prompts->shown.size() != 1) return 2;
            return prompts->shown.front().text == expected ? 0 : 3;
        });
        if (!status) QSKIP("no ordinary user to run as");
        if (*status == 4) QSKIP("the temporary folder is out of the ordinary user's reach");
        QCOMPARE(*status, 0);
        QCOMPARE(ReadText(settingsPath()), mine);
        // No hidden file whose name starts with .quintara may be left in the folder.
        QCOMPARE(
            QDir(dir->path()).entryList({QStringLiteral(".quintara*")}, QDir::Files | QDir::Hidden),
            QStringList());
    }

    // The drawing at start-up shows which file was read: each has a width of its own.
    void startingFractalChoice_data() {
        // Each row names the configured file, an optional command-line file, and the width
        // expected from the drawing: 32 for small.mnd, 48 for other.mnd, and 256 when the defaults
        // are used.
        QTest::addColumn<QByteArray>("configured");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<int>("drawnWidth");
        QTest::newRow("configured file") << QByteArray("small.mnd") << QString() << 32;
        QTest::newRow("command line beats it")
            << QByteArray("small.mnd") << QStringLiteral("other.mnd") << 48;
        QTest::newRow("not a fractal file: the defaults")
            << QByteArray("bad.mnd") << QString() << 256;
        QTest::newRow("None: the defaults") << QByteArray("None") << QString() << 256;
    }
    void startingFractalChoice() {
        QFETCH(QByteArray, configured);
        QFETCH(QString, commandLine);
        QFETCH(int, drawnWidth);
        WriteFractal(dir->filePath(QStringLiteral("other.mnd")), "Other", "48");
        // 1500 bytes of 'x' make a file that is not a fractal file.
        WriteText(dir->filePath(QStringLiteral("bad.mnd")), QByteArray(1500, 'x'));
        // None is written as it is; any other value becomes a full path inside the folder.
        const QByteArray value =
            configured == "None" ? configured : dir->filePath(configured).toLatin1();
        WriteText(settingsPath(), "[Options]\nStarting Values=" + value + "\n");
        create();
        // Unlike startUp, an empty command line is passed here as an empty string, so the
        // configured Starting Values alone decides which fractal is drawn.
        form->loadSettings(commandLine.isEmpty() ? QString() : dir->filePath(commandLine));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QCOMPARE(form->document().ImageBitmap.Width(), drawnWidth);
    }

    // Check marks follow the windows however they were hidden; the status bar toggle gives
    // the window its height back.
    void viewMenuFollowsTheWindows() {
        // The Toolbox is hidden by its own close button, not by the menu, and its mark must
        // follow.
        startUp();
        PartsOf(*toolbox).closeButton->click();
        QVERIFY(!formControls.toolboxAction->isChecked());
        formControls.toolboxAction->trigger();
        QVERIFY(toolbox->isVisible());
        QVERIFY(formControls.toolboxAction->isChecked());
        PartsOf(*parameters).closeButton->click();
        QVERIFY(!formControls.parametersAction->isChecked());
        // After the Parameters window is closed, its menu action stays enabled, so the user can
        // bring it back.
        QVERIFY(formControls.parametersAction->isEnabled());
        formControls.parametersAction->trigger();
        QVERIFY(parameters->isVisible());
        formControls.parametersAction->trigger();
        QVERIFY(!parameters->isVisible());
        QVERIFY(!formControls.parametersAction->isChecked());

        // Hiding the status bar shrinks the main window by the panel's height, and showing it
        // again restores the height taken here.
        const int height = form->height();
        formControls.statusBarAction->trigger();
        QVERIFY(formControls.statusPanel->isHidden());
        QVERIFY(!formControls.statusBarAction->isChecked());
        QCOMPARE(form->height(), height - formControls.statusPanel->height());
        formControls.statusBarAction->trigger();
        QVERIFY(!formControls.statusPanel->isHidden());
        QCOMPARE(form->height(), height);
    }

    // Auto Hide brings back only the windows it hid: one the user closed beforehand stays
    // closed. Without it, both keep their visibility.
    void autoHideBringsBackOnlyWhatItHid_data() {
        // A single row for Auto Hide on and another for off.
        QTest::addColumn<bool>("autoHide");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void autoHideBringsBackOnlyWhatItHid() {
        QFETCH(bool, autoHide);
        startUp();
        // setChecked sets the mark directly rather than through trigger.
        formControls.autoHideAction->setChecked(autoHide);
        // The Toolbox is closed before the drawing, so Auto Hide has only the Parameters window to
        // hide.
        PartsOf(*toolbox).closeButton->click(); // hidden by the user beforehand
        form->startOrStop();
        QVERIFY(form->isDrawing());
        // During the drawing, the Parameters window and its mark are hidden only when Auto Hide is
        // on.
        QCOMPARE(parameters->isVisible(), !autoHide);
        QVERIFY(!toolbox->isVisible());
        QCOMPARE(formControls.parametersAction->isChecked(), !autoHide);
        // When the drawing ends, the Parameters window is shown in both rows, while the Toolbox
        // stays closed because Auto Hide did not hide it.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QVERIFY(parameters->isVisible());
        QVERIFY(formControls.parametersAction->isChecked());
        QVERIFY(!toolbox->isVisible());
        QVERIFY(!formControls.toolboxAction->isChecked());
    }

    // A window shown again by the user during the drawing and closed once more is the user's:
    // the end of the drawing leaves it closed.
    void windowClosedDuringTheDrawingStaysClosed() {
        // No settings file exists, so Auto Hide is on by default and the drawing hides both
        // floating windows.
        startUp();
        form->startOrStop();
        QVERIFY(form->isDrawing());
        QVERIFY(!parameters->isVisible());
        // The user brings the window back through the menu and then closes it again during the
        // same drawing.
        formControls.parametersAction->trigger();
        QVERIFY(parameters->isVisible());
        PartsOf(*parameters).closeButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QVERIFY(!parameters->isVisible());
        QVERIFY(!formControls.parametersAction->isChecked());
        // The Toolbox, which was hidden by Auto Hide alone, is shown again after the drawing.
        QVERIFY(toolbox->isVisible());
    }

    // A window the settings file hides stays hidden after the start-up drawing, Auto Hide on.
    void settingsHideAWindowWithAutoHideOn_data() {
        // Each row gives the option lines to add and whether each window is expected to be shown
        // after the start-up drawing.
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<bool>("parametersShown");
        QTest::addColumn<bool>("toolboxShown");
        QTest::newRow("Parameters=0") << QByteArray("Parameters=0\n") << false << true;
        QTest::newRow("Toolbox=0") << QByteArray("Toolbox=0\n") << true << false;
        QTest::newRow("both 0") << QByteArray("Parameters=0\nToolbox=0\n") << false << false;
    }
    void settingsHideAWindowWithAutoHideOn() {
        QFETCH(QByteArray, options);
        QFETCH(bool, parametersShown);
        QFETCH(bool, toolboxShown);
        // Auto Hide is switched on in the file, and the row's options follow it in the same
        // section.
        WriteText(settingsPath(), "[Options]\nAutohide=1\n" + options);
        startUp();
        QVERIFY(formControls.autoHideAction->isChecked());
        QCOMPARE(parameters->isVisible(), parametersShown);
        QCOMPARE(formControls.parametersAction->isChecked(), parametersShown);
        QCOMPARE(toolbox->isVisible(), toolboxShown);
        QCOMPARE(formControls.toolboxAction->isChecked(), toolboxShown);
    }

    // The window manager reports the Parameters window at the screen's corner as it is shown
    // again after an Auto Hide drawing, although it has not moved. A file dialog that follows
    // leaves it where the user put it, and Exit stores that place.
    void placeSurvivesAutoHideAndFileDialogs() {
        startUp();
        // The places the user chose, which every round below must keep.
        parameters->move(350, 230);
        toolbox->move(60, 210);
        for (int round = 0; round < 3; ++round) {
            form->startOrStop();
            QVERIFY(!parameters->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
            QVERIFY(parameters->isVisible());
            // Mimics the window manager reporting the corner by setting the native window's
            // position to (0, 0) and letting the events be delivered.
            parameters->windowHandle()->setPosition(0, 0);
            QCoreApplication::processEvents();
            form->openFractalFile(); // cancelled
            // After the Auto Hide drawing and the file dialog, both windows are back where the
            // user put them.
            QCOMPARE(parameters->pos(), QPoint(350, 230));
            QCOMPARE(toolbox->pos(), QPoint(60, 210));
        }
        // The saved places are the ones the user set, not the corner that was reported.
        QVERIFY(form->saveSettings());
        const IniFile written = IniFile::Load(settingsPath().toStdString());
        QCOMPARE(written.ReadInteger("Parameters", "Left", 0), 350);
        QCOMPARE(written.ReadInteger("Parameters", "Top", 0), 230);
        QCOMPARE(written.ReadInteger("Toolbox", "Left", 0), 60);
        QCOMPARE(written.ReadInteger("Toolbox", "Top", 0), 210);
    }

    // The floating windows belong to the main window, so that the window manager stacks the
    // main window's message boxes, opened after them, above them; also after the change of
    // style around a file dialog, which makes new native windows.
    void floatingWindowsBelongToTheMainWindow() {
        startUp();
        for (int round = 0; round < 2; ++round) {
            // Both windows are cast to their common base so that the braced list has a single
            // element type.
            for (FloatingWindow* window : {static_cast<FloatingWindow*>(parameters.get()),
                                           static_cast<FloatingWindow*>(toolbox.get())}) {
                QVERIFY(window->isVisible());
                QVERIFY(window->windowHandle() != nullptr);
                // Each native window's transient parent is the main window's native window, in the
                // first round and again after the file dialog.
                QCOMPARE(window->windowHandle()->transientParent(), form->windowHandle());
            }
            form->openFractalFile(); // cancelled
        }
    }

    // Each button triggers its menu action, and is enabled while the action is.
    void everyToolboxButtonRunsItsCommand() {
        // Only create is used: the actions' enabled states are set by hand, and no start-up
        // drawing runs.
        create();
        const std::pair<QPushButton*, QAction*> commands[] = {
            {toolboxControls.saveImageButton, formControls.saveImageAction},
            {toolboxControls.openButton, formControls.openAction},
            {toolboxControls.saveButton, formControls.saveAction},
            {toolboxControls.zoomInButton, formControls.zoomInAction},
            {toolboxControls.zoomOutButton, formControls.zoomOutAction},
            {toolboxControls.zoomWindowButton, formControls.zoomWindowAction},
        };
        // For each pair, the button's enabled state follows the action's both ways, and one click
        // triggers the action exactly once.
        for (const auto& [button, command] : commands) {
            command->setEnabled(false);
            QVERIFY(!button->isEnabled());
            command->setEnabled(true);
            QVERIFY(button->isEnabled());
            QSignalSpy triggered(command, &QAction::triggered);
            button->click();
            QCOMPARE(triggered.count(), 1);
        }
        // Start and Pause run the drawing.
        form->document().ShowRecordInWindow();
        controls.widthEdit->setText(QStringLiteral("64"));
        controls.heightEdit->setText(QStringLiteral("64"));
        formControls.autoHideAction->setChecked(false);
        toolboxControls.startButton->click();
        QVERIFY(form->isDrawing());
        // While a drawing runs, the Start button reads Stop.
        QCOMPARE(toolboxControls.startButton->text(), QStringLiteral("&Stop"));
        // Pause and Continue share one button, and the status label shows Paused or On Course.
        toolboxControls.pauseButton->click();
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Paused"));
        QCOMPARE(toolboxControls.pauseButton->text(), QStringLiteral("Continue"));
        toolboxControls.pauseButton->click();
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("On Course"));
        // Stopping resets the Start text and disables Pause.
        toolboxControls.startButton->click(); // Stop
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Stopped"));
        QCOMPARE(toolboxControls.startButton->text(), QStringLiteral("&Start"));
        QVERIFY(!toolboxControls.pauseButton->isEnabled());
    }

    // Keys pressed in the Toolbox reach the main window: F2 starts a drawing, Escape clears an
    // armed zoom (the picture's magnifier pointer goes).
    void toolboxKeysReachTheMainWindow() {
        create();
        form->document().ShowRecordInWindow();
        controls.widthEdit->setText(QStringLiteral("64"));
        controls.heightEdit->setText(QStringLiteral("64"));
        formControls.autoHideAction->setChecked(false);
        toolbox->show();
        // The Toolbox must really be the active window before any key is sent, or the keys would
        // not come through it.
        toolbox->activateWindow();
        QTRY_VERIFY(toolbox->isActiveWindow());
        // F2 is sent to a button of the Toolbox; the drawing that starts shows that the key
        // reached the main window.
        QTest::keyClick(toolboxControls.startButton, Qt::Key_F2);
        QVERIFY(form->isDrawing());
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);

        // The Zoom In button arms a zoom, and the picture's pointer becomes a bitmap cursor.
        toolboxControls.zoomInButton->click();
        QCOMPARE(formControls.pictureView->cursor().shape(), Qt::BitmapCursor);
        QTest::keyClick(toolboxControls.startButton, Qt::Key_Escape);
        QVERIFY(formControls.pictureView->cursor().shape() != Qt::BitmapCursor);
        QVERIFY(!form->isDrawing()); // the key reached no button
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FloatingWindowsTest)
#include "FloatingWindowsTest.moc"
