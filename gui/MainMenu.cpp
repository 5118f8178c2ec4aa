// The main window's commands and its menu bar.
#include "MainMenu.h"

#include "WindowFonts.h"
#include "windows/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

MainMenu::MainMenu(QMainWindow& window) {
    // Each action is named like its member, so that tests find it as they find the controls.
    const auto action = [&window](const char* name, const QString& text) {
        auto* made = new QAction(text, &window);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    openAction = action("openAction", QStringLiteral("&Open File"));
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction = action("saveAction", QStringLiteral("&Save File"));
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveImageAction = action("saveImageAction", QStringLiteral("Save &Image"));
    saveImageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    addListAction = action("addListAction", QStringLiteral("&Add List"));
    saveListAction = action("saveListAction", QStringLiteral("Save &List"));
    makeZoomMovieAction = action("makeZoomMovieAction", QStringLiteral("Make &Zoom Movie…"));
    exitAction = action("exitAction", QStringLiteral("&Exit"));

    startAction = action("startAction", QStringLiteral("&Start"));
    startAction->setShortcut(QKeySequence(Qt::Key_F2));
    pauseAction = action("pauseAction", QStringLiteral("&Pause"));
    pauseAction->setShortcut(QKeySequence(Qt::Key_F3));
    zoomInAction = action("zoomInAction", QStringLiteral("Zoom &In"));
    zoomOutAction = action("zoomOutAction", QStringLiteral("Zoom &Out"));
    zoomWindowAction = action("zoomWindowAction", QStringLiteral("&Zoom Window"));

    autoHideAction = action("autoHideAction", QStringLiteral("&Auto Hide Floating"));
    autoHideAction->setCheckable(true);
    autoHideAction->setChecked(true);
    // Views too deep for the double pixel grid are drawn on the deep path unless this is off.
    deepZoomAction = action("deepZoomAction", QStringLiteral("Deep Zoom"));
    deepZoomAction->setCheckable(true);
    deepZoomAction->setChecked(true);
    restoreOldValuesAction =
        action("restoreOldValuesAction", QStringLiteral("&Restore Old Values"));
    defaultValuesAction = action("defaultValuesAction", QStringLiteral("&Default Values"));
    selectStartingValuesAction =
        action("selectStartingValuesAction", QStringLiteral("&Select Starting Values"));
    testSpeedAction = action("testSpeedAction", QStringLiteral("&Test Floating Point Speed"));

    // The check marks follow what is shown (the floating windows report it when attached).
    toolboxAction = action("toolboxAction", QStringLiteral("&Toolbox"));
    parametersAction = action("parametersAction", QStringLiteral("&Parameters"));
    statusBarAction = action("statusBarAction", QStringLiteral("&Statusbar"));
    for (QAction* toggle : {toolboxAction, parametersAction, statusBarAction}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }

    contentsAction = action("contentsAction", QStringLiteral("Contents"));
    tutorialAction = action("tutorialAction", QStringLiteral("Tutorial"));
    aboutAction = action("aboutAction", QStringLiteral("&About"));

    QMenuBar* bar = window.menuBar();
    bar->setFont(Explicit(QApplication::font("QMenuBar")));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(openAction);
    file->addAction(saveAction);
    file->addAction(saveImageAction);
    file->addSeparator();
    file->addAction(addListAction);
    file->addAction(saveListAction);
    file->addSeparator();
    file->addAction(makeZoomMovieAction);
    file->addSeparator();
    file->addAction(exitAction);

    QMenu* fractal = bar->addMenu(QStringLiteral("F&ractal"));
    fractal->addAction(startAction);
    fractal->addAction(pauseAction);
    fractal->addSeparator();
    fractal->addAction(zoomInAction);
    fractal->addAction(zoomOutAction);
    fractal->addAction(zoomWindowAction);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->addAction(autoHideAction);
    options->addAction(deepZoomAction);
    options->addSeparator();
    options->addAction(restoreOldValuesAction);
    options->addAction(defaultValuesAction);
    options->addAction(selectStartingValuesAction);
    options->addSeparator();
    options->addAction(testSpeedAction);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->addAction(toolboxAction);
    view->addAction(parametersAction);
    view->addAction(statusBarAction);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(contentsAction);
    help->addAction(tutorialAction);
    help->addSeparator();
    help->addAction(aboutAction);

    for (QMenu* menu : {file, fractal, options, view, help})
        menu->setFont(Explicit(QApplication::font("QMenu")));
    for (QMenu* menu : {file, fractal, options, view})
        menu->setProperty(HelpContextProperty, MenusHelpContext);
}
