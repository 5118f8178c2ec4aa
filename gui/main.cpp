// Program start: the splash window, then the main window with its floating windows, the
// settings, the starting fractal and its drawing.
#include "MainWindow.h"
#include "ProgramIdentity.h"
#include "QtPrompts.h"
#include "settings/ProgramSettings.h"
#include "windows/ParametersWindow.h"
#include "windows/SplashWindow.h"
#include "windows/ToolboxWindow.h"

#include <QApplication>
#include <QStringList>

#include <cstdlib>
#include <filesystem>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SetUpApplication();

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
        SettingsDirectory(programDirectory, IsWritableDirectory(programDirectory),
                          std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    mainWindow.settingsPath =
        QString::fromStdString((settingsDirectory / SettingsFileName).string());

    // The splash window greets the user alone; start-up goes on when it closes, by itself or
    // early by the user.
    SplashWindow splash;
    QObject::connect(&splash, &QDialog::finished, &mainWindow, [&] {
        mainWindow.show();
        const QStringList arguments = QApplication::arguments();
        mainWindow.loadSettings(arguments.size() > 1 ? arguments.at(1) : QString());
    });
    splash.show();

    return QApplication::exec();
}
