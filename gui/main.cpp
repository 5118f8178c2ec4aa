// Program start: the command line, the splash window, then the main window with its floating
// windows, the settings, the starting fractal and its drawing.
#include "core/settings/ProgramSettings.h"
#include "gui/CommandLine.h"
#include "gui/MainWindow.h"
#include "gui/ProgramIdentity.h"
#include "gui/QtPrompts.h"
#include "gui/windows/ParametersWindow.h"
#include "gui/windows/SplashWindow.h"
#include "gui/windows/ToolboxWindow.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[]) {
    // --help and --version answer on the terminal before the toolkit looks for a display.
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine early = CommandLine::Parse(rawArguments);
    if (early.request() == CommandLine::Request::ShowHelp) {
        Print(stdout, CommandLine::UsageText());
        return EXIT_SUCCESS;
    }
    if (early.request() == CommandLine::Request::ShowVersion) {
        Print(stdout, CommandLine::VersionText());
        return EXIT_SUCCESS;
    }

    QApplication app(argc, argv);
    SetUpApplication();
    // The toolkit has taken its own options (-platform, -style, ...) out of the arguments.
    const CommandLine commandLine = CommandLine::Parse(QApplication::arguments().mid(1));
    if (commandLine.request() == CommandLine::Request::Mistake) {
        Print(stderr,
              QStringLiteral("quintara: %1\nTry 'quintara --help'.\n").arg(commandLine.mistake()));
        return 2;
    }

    QtPrompts prompts;
    MainWindow mainWindow(prompts);
    prompts.setParentWindow(&mainWindow);
    ToolboxWindow toolbox;
    mainWindow.attachToolboxWindow(&toolbox);
    ParametersWindow parameters;
    mainWindow.attachParametersWindow(&parameters);

    const std::filesystem::path programDirectory(
        QCoreApplication::applicationDirPath().toStdString());
    const std::filesystem::path settingsDirectory =
        SettingsDirectory(programDirectory, HoldsPortableSettings(programDirectory),
                          std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    mainWindow.setSettingsPath(
        QString::fromStdString((settingsDirectory / SettingsFileName).string()));

    // The splash window greets the user alone; start-up goes on when it closes, by itself or
    // early by the user.
    SplashWindow splash;
    QObject::connect(&splash, &QDialog::finished, &mainWindow, [&] {
        mainWindow.show();
        mainWindow.loadSettings(commandLine.file());
    });
    splash.show();

    return QApplication::exec();
}
