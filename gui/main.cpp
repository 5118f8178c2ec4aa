// Program start: the main window, the Parameters window, the starting fractal, its drawing.
#include "MainWindow.h"
#include "QtPrompts.h"
#include "windows/ParametersWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quintara 1.5"));

    QtPrompts prompts;
    MainWindow mainWindow(prompts);
    prompts.setParentWindow(&mainWindow);
    ParametersWindow parameters(&mainWindow);
    mainWindow.parametersWindow = &parameters;
    mainWindow.show();
    parameters.show();

    // The starting fractal: the file named by the first argument, when it holds a record;
    // otherwise the built-in starting values.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) mainWindow.readStartingFractal(arguments.at(1));
    mainWindow.ShowRecordInWindow();
    parameters.showListEntry(); // entry 0 is selected
    mainWindow.startOrStop();

    return QApplication::exec();
}
