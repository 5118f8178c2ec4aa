// The main window's commands and its menu bar.
#include "gui/MainMenu.h"

#include "gui/WindowFonts.h"
#include "gui/windows/HelpWindow.h"
#include "gui/windows/ParametersWindow.h"
#include "gui/windows/ToolboxWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// Makes each action with the window as its parent, so the window deletes them all and actions_
// only points at them, then files them into five menus; auto hide, deep zoom and the three view
// toggles start checked.
MainMenu::MainMenu(QMainWindow& window) {
    // Each item has an object name, so that tests find it as they find the controls.
    const auto action = [this, &window](MenuCommand command, const char* name,
                                        const QString& text) {
        // The window is the parent, so the action lives as long as the window whether or not a
        // menu shows it.
        auto* made = new QAction(text, &window);
        made->setObjectName(QLatin1String(name));
        // Indexed by the command's enum value, so action(command) in the wiring below returns this
        // same object; each of the 24 commands made here fills its slot once.
        actions_[static_cast<std::size_t>(command)] = made;
        return made;
    };
    QAction* const openAction =
        action(MenuCommand::Open, "openAction", QStringLiteral("&Open File"));
    // Qt::CTRL | Qt::Key_O combines the modifier and the key into the single sequence Ctrl+O.
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* const saveAction =
        action(MenuCommand::Save, "saveAction", QStringLiteral("&Save File"));
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* const saveImageAction =
        action(MenuCommand::SaveImage, "saveImageAction", QStringLiteral("Save &Image"));
    saveImageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    QAction* const addListAction =
        action(MenuCommand::AddList, "addListAction", QStringLiteral("&Add List"));
    QAction* const saveListAction =
        action(MenuCommand::SaveList, "saveListAction", QStringLiteral("Save &List"));
    QAction* const makeZoomMovieAction = action(MenuCommand::MakeZoomMovie, "makeZoomMovieAction",
                                                QStringLiteral("Make &Zoom Movie…"));
    QAction* const exitAction = action(MenuCommand::Exit, "exitAction", QStringLiteral("&Exit"));

    QAction* const startAction =
        action(MenuCommand::Start, "startAction", QStringLiteral("&Start"));
    // Start and Pause take bare function keys, F2 and F3, with no modifier.
    startAction->setShortcut(QKeySequence(Qt::Key_F2));
    QAction* const pauseAction =
        action(MenuCommand::Pause, "pauseAction", QStringLiteral("&Pause"));
    pauseAction->setShortcut(QKeySequence(Qt::Key_F3));
    QAction* const zoomInAction =
        action(MenuCommand::ZoomIn, "zoomInAction", QStringLiteral("Zoom &In"));
    QAction* const zoomOutAction =
        action(MenuCommand::ZoomOut, "zoomOutAction", QStringLiteral("Zoom &Out"));
    QAction* const zoomWindowAction =
        action(MenuCommand::ZoomWindow, "zoomWindowAction", QStringLiteral("&Zoom Window"));

    QAction* const autoHideAction =
        action(MenuCommand::AutoHide, "autoHideAction", QStringLiteral("&Auto Hide Floating"));
    // Checkable: each click flips the check state, and the starting state set here is what
    // listeners read until the first click.
    autoHideAction->setCheckable(true);
    autoHideAction->setChecked(true);
    // Views too deep for the double pixel grid are drawn on the deep path unless this is off.
    QAction* const deepZoomAction =
        action(MenuCommand::DeepZoom, "deepZoomAction", QStringLiteral("Deep Zoom"));
    deepZoomAction->setCheckable(true);
    deepZoomAction->setChecked(true);
    QAction* const restoreOldValuesAction =
        action(MenuCommand::RestoreOldValues, "restoreOldValuesAction",
               QStringLiteral("&Restore Old Values"));
    QAction* const defaultValuesAction = action(MenuCommand::DefaultValues, "defaultValuesAction",
                                                QStringLiteral("&Default Values"));
    QAction* const selectStartingValuesAction =
        action(MenuCommand::SelectStartingValues, "selectStartingValuesAction",
               QStringLiteral("&Select Starting Values"));
    QAction* const testSpeedAction = action(MenuCommand::TestSpeed, "testSpeedAction",
                                            QStringLiteral("&Test Floating Point Speed"));

    // The check marks follow what is shown (the floating windows report it when attached).
    QAction* const toolboxAction =
        action(MenuCommand::Toolbox, "toolboxAction", QStringLiteral("&Toolbox"));
    QAction* const parametersAction =
        action(MenuCommand::Parameters, "parametersAction", QStringLiteral("&Parameters"));
    QAction* const statusBarAction =
        action(MenuCommand::StatusBar, "statusBarAction", QStringLiteral("&Statusbar"));
    // The loop only sets the starting state; the floating windows change these marks later, when
    // they are attached.
    for (QAction* toggle : {toolboxAction, parametersAction, statusBarAction}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }

    QAction* const contentsAction =
        action(MenuCommand::Contents, "contentsAction", QStringLiteral("Contents"));
    QAction* const tutorialAction =
        action(MenuCommand::Tutorial, "tutorialAction", QStringLiteral("Tutorial"));
    QAction* const aboutAction =
        action(MenuCommand::About, "aboutAction", QStringLiteral("&About"));

    // QMainWindow::menuBar creates the bar on its first call when the window has none, so the
    // menus below always have a bar to go into.
    QMenuBar* bar = window.menuBar();
    bar->setFont(Explicit(QApplication::font("QMenuBar")));

    // The ampersand marks the Alt key letter, so Alt+F opens this menu; the action texts above
    // mark their letters the same way.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(openAction);
    file->addAction(saveAction);
    file->addAction(saveImageAction);
    // The separators split the file menu into the single fractal commands, the list commands, the
    // movie and Exit.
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

    // Each menu is its own widget and does not take the bar's font, so each one is given the QMenu
    // font here.
    for (QMenu* menu : {file, fractal, options, view, help})
        menu->setFont(Explicit(QApplication::font("QMenu")));
    // The help menu is left out of this loop: only the other four carry MenusHelpContext under
    // HelpContextProperty.
    for (QMenu* menu : {file, fractal, options, view})
        menu->setProperty(HelpContextProperty, MenusHelpContext);
}

// Lets each toolbox button run the same action as its menu item, so button and menu share one code
// path, and keeps each button's enabled state equal to its item's.
void MainMenu::runFromButtonsOf(ToolboxWindow* toolbox) const {
    using Command = ToolboxWindow::Command;
    // Eight button commands paired with their actions; a command not listed here has no action to
    // run.
    const std::pair<Command, QAction*> commands[] = {
        {Command::Start, action(MenuCommand::Start)},
        {Command::Pause, action(MenuCommand::Pause)},
        {Command::SaveImage, action(MenuCommand::SaveImage)},
        {Command::Open, action(MenuCommand::Open)},
        {Command::Save, action(MenuCommand::Save)},
        {Command::ZoomIn, action(MenuCommand::ZoomIn)},
        {Command::ZoomOut, action(MenuCommand::ZoomOut)},
        {Command::ZoomWindow, action(MenuCommand::ZoomWindow)},
    };
    for (const auto& [button, item] : commands) {
        // All eight connections listen to the one commandRequested signal; with item as the
        // context object, each connection ends when its action is destroyed.
        QObject::connect(toolbox, &ToolboxWindow::commandRequested, item,
                         [button, item](Command requested) {
                             // A ZoomIn request reaches all eight lambdas, and only the one
                             // holding Command::ZoomIn triggers its action, just as a click on the
                             // menu item would.
                             if (requested == button) item->trigger();
                         });
        // Pause is offered only during a drawing, which the Toolbox follows itself.
        if (button == Command::Pause) continue;
        // The current state is copied first, so a button matches an item disabled before this
        // call, and the connection then follows every change.
        toolbox->setCommandEnabled(button, item->isEnabled());
        // With toolbox as the context object, this connection ends when the toolbox is destroyed,
        // so the lambda never calls into a deleted window.
        QObject::connect(item, &QAction::enabledChanged, toolbox, [toolbox, button](bool enabled) {
            toolbox->setCommandEnabled(button, enabled);
        });
    }
}

// Lets the parameters window's list buttons run the same four actions as the menu items, and keeps
// their enabled states equal to those items.
void MainMenu::runFromButtonsOf(ParametersWindow* parameters) const {
    // Connected straight to QAction::trigger, which Qt allows because a slot may take fewer
    // arguments than its signal.
    QObject::connect(parameters, &ParametersWindow::defaultValuesRequested,
                     action(MenuCommand::DefaultValues), &QAction::trigger);
    QObject::connect(parameters, &ParametersWindow::restoreOldValuesRequested,
                     action(MenuCommand::RestoreOldValues), &QAction::trigger);
    QObject::connect(parameters, &ParametersWindow::addListRequested, action(MenuCommand::AddList),
                     &QAction::trigger);
    QObject::connect(parameters, &ParametersWindow::saveListRequested,
                     action(MenuCommand::SaveList), &QAction::trigger);
    using ListCommand = ParametersWindow::ListCommand;
    // Unlike the toolbox, no command here is left out of the enabled-state mirroring: all four
    // follow their actions.
    const std::pair<ListCommand, QAction*> commands[] = {
        {ListCommand::DefaultValues, action(MenuCommand::DefaultValues)},
        {ListCommand::RestoreOldValues, action(MenuCommand::RestoreOldValues)},
        {ListCommand::AddList, action(MenuCommand::AddList)},
        {ListCommand::SaveList, action(MenuCommand::SaveList)},
    };
    for (const auto& [listCommand, item] : commands) {
        // Copied once now, then kept equal through enabledChanged, which has parameters as its
        // context object, so the connection ends with that window.
        parameters->setListCommandEnabled(listCommand, item->isEnabled());
        QObject::connect(item, &QAction::enabledChanged, parameters,
                         [parameters, listCommand](bool enabled) {
                             parameters->setListCommandEnabled(listCommand, enabled);
                         });
    }
}
