// Program start: the splash window, then the main window, the Parameters window, the starting
// fractal and its drawing.
#include "MainWindow.h"
#include "ProgramIdentity.h"
#include "QtPrompts.h"
#include "windows/ParametersWindow.h"
#include "windows/SplashWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SetUpApplication();

    QtPrompts prompts;
    MainWindow mainWindow(prompts);
    prompts.setParentWindow(&mainWindow);
    ParametersWindow parameters;
    mainWindow.attachParametersWindow(&parameters);

    // The splash window greets the user alone; start-up goes on when it closes, by itself or
    // early by the user.
    SplashWindow splash;
    QObject::connect(&splash, &QDialog::finished, &mainWindow, [&] {
        mainWindow.show();
        parameters.show();

        // The starting fractal: the file named by the first argument, when it holds a record;
        // otherwise the built-in starting values. A list file (".mnl", as the desktop hands it
        // over) is added to the list as Add List adds it, and the starting values are drawn.
        const QStringList arguments = QApplication::arguments();
        const QString argument = arguments.size() > 1 ? arguments.at(1) : QString();
        const bool listArgument =
            QFileInfo(argument).suffix().compare(QStringLiteral("mnl"), Qt::CaseInsensitive) == 0;
        if (!argument.isEmpty() && !listArgument) mainWindow.readStartingFractal(argument);
        mainWindow.ShowRecordInWindow();
        mainWindow.showListEntry(parameters.currentListEntry()); // entry 0
        if (listArgument) mainWindow.addListFile(argument);
        mainWindow.startOrStop();
    });
    splash.show();

    return QApplication::exec();
}
