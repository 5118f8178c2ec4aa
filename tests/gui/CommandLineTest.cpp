// The window program's command line: what the arguments ask for, and a file named there that
// cannot be drawn reported at start-up instead of quietly drawing the starting fractal.
#include "gui/CommandLine.h"
#include "core/record/FractalRecord.h"
#include "gui/MainWindow.h"
#include "gui/windows/ParametersWindow.h"
#include "gui/windows/ToolboxWindow.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The longest wait for a drawing to finish, in milliseconds, given to QTRY_VERIFY_WITH_TIMEOUT.
constexpr int DrawingTimeout = 20000; // ms

// QVERIFY returns from the enclosing function when it fails, which works here because the function
// returns void.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A starting record cut to 32 x 32 pixels, so that drawing it at start-up finishes quickly. The
// bytes are the record's full FractalRecord::Size.
QByteArray SmallRecordBytes() {
    FractalRecord record = StartingRecord("");
    record.Width = "32";
    record.Height = "32";
    const auto bytes = record.ToBytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), FractalRecord::Size);
}

} // namespace

// Registers the enum with Qt's type system, so a QTest data column can hold it.
Q_DECLARE_METATYPE(CommandLine::Request)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the arguments and the expected request, file and mistake text. Only the first
    // argument that is not an option is the file. --help wins wherever it stands. An unknown
    // option makes a Mistake, yet the file is still taken. After "--" everything is a name, and so
    // is a lone "-".
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Request>("request");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mistake");
        using R = CommandLine::Request;
        QTest::newRow("nothing") << QStringList{} << R::OpenWindow << QString() << QString();
        QTest::newRow("a file") << QStringList{"/f/a.mnd"} << R::OpenWindow << "/f/a.mnd"
                                << QString();
        QTest::newRow("later files ignored")
            << QStringList{"a.mnd", "b.mnd"} << R::OpenWindow << "a.mnd" << QString();
        QTest::newRow("--help") << QStringList{"--help"} << R::ShowHelp << QString() << QString();
        QTest::newRow("-h") << QStringList{"-h"} << R::ShowHelp << QString() << QString();
        QTest::newRow("help after a file")
            << QStringList{"a.mnd", "--help"} << R::ShowHelp << QString() << QString();
        QTest::newRow("help among the toolkit's options")
            << QStringList{"-platform", "xcb", "--help"} << R::ShowHelp << QString() << QString();
        QTest::newRow("--version")
            << QStringList{"--version"} << R::ShowVersion << QString() << QString();
        QTest::newRow("help wins over version")
            << QStringList{"--version", "--help"} << R::ShowHelp << QString() << QString();
        QTest::newRow("unknown option")
            << QStringList{"--fullscreen", "a.mnd"} << R::Mistake << "a.mnd"
            << "unknown option '--fullscreen'";
        QTest::newRow("a file named like an option after --")
            << QStringList{"--", "--help"} << R::OpenWindow << "--help" << QString();
        QTest::newRow("a lone dash is a name")
            << QStringList{"-"} << R::OpenWindow << "-" << QString();
    }
    // Parse is given the arguments only, without the program's name.
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Request, request);
        QFETCH(QString, file);
        QFETCH(QString, mistake);
        const CommandLine line = CommandLine::Parse(arguments);
        QCOMPARE(line.request(), request);
        QCOMPARE(line.file(), file);
        QCOMPARE(line.mistake(), mistake);
    }

    void texts() {
        // The usage text starts with the synopsis, and it also lists --version.
        QVERIFY(CommandLine::UsageText().startsWith(QStringLiteral("Usage:\n  quintara [FILE]\n")));
        QVERIFY(CommandLine::UsageText().contains(QStringLiteral("--version")));
        QVERIFY(CommandLine::VersionText().startsWith(QStringLiteral("Quintara 1.5\n")));
        QVERIFY(CommandLine::VersionText().contains(QStringLiteral("GPL-3.0-or-later")));
    }

    // A file manager hands over a file: what cannot be drawn from it is said, and the
    // starting fractal is drawn instead; a good file draws without a word.
    void startUpFile_data() {
        // A row's bytes equal to "-" means no file is written, so the path is missing.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // One record's bytes make a fractal file, and two records a list file. The damaged cases
        // are cut below a whole record.
        const QByteArray good = SmallRecordBytes();
        QTest::newRow("fractal file") << "good.mnd" << good << QString();
        QTest::newRow("list file") << "good.mnl" << good + good << QString();
        QTest::newRow("damaged fractal file")
            << "damaged.mnd" << good.left(700) << " is not a valid Quintara file";
        QTest::newRow("empty fractal file")
            << "empty.mnd" << QByteArray() << " is not a valid Quintara file";
        QTest::newRow("list without a whole record")
            << "short.MNL" << good.left(1000) << " is not a valid Quintara file";
        QTest::newRow("missing fractal file") << "missing.mnd" << QByteArray("-") << " not found";
        QTest::newRow("missing list file") << "missing.mnl" << QByteArray("-") << " not found";
    }
    void startUpFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (bytes != "-") WriteBytes(path, bytes);

        // ScriptedPrompts records each box instead of showing it, and calls onBox while it stands
        // in for the box.
        ScriptedPrompts prompts;
        MainWindow form(prompts);
        ToolboxWindow toolbox;
        form.attachToolboxWindow(&toolbox);
        ParametersWindow parameters;
        form.attachParametersWindow(&parameters);
        // The settings file lies in the temporary folder, so the test never reads or writes the
        // user's own.
        form.setSettingsPath(dir.filePath(QStringLiteral("quintara.ini")));
        // The box must not be hidden under the floating windows, which stay on top otherwise.
        bool floatingOnTopDuringBox = true;
        // The floating windows' flags are sampled while the box is up. This records whether either
        // stayed on top at that moment.
        prompts.onBox = [&](const ScriptedPrompts::Shown&) {
            floatingOnTopDuringBox = parameters.windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
                                     toolbox.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        };
        form.show();
        // The path stands for the file named on the command line. A file that cannot be drawn
        // makes the starting fractal drawn instead.
        form.loadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!form.isDrawing(), DrawingTimeout);
        // Once the box is closed, both floating windows are on top again.
        QVERIFY(parameters.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(toolbox.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        if (message.isEmpty()) {
            QCOMPARE(prompts.shown.size(), std::size_t{0});
        } else {
            QCOMPARE(prompts.shown.size(), std::size_t{1});
            QCOMPARE(prompts.shown.front().kind, Prompts::Kind::Warning);
            // The message is "File ", then the full path, then the row's reason.
            QCOMPARE(prompts.shown.front().text, QStringLiteral("File ") + path + message);
            QVERIFY(!floatingOnTopDuringBox);
        }
    }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
