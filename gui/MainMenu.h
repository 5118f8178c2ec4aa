// The main window's commands as menu items, and the menu bar that holds them. Each item is
// named by its object name; the main window connects them to what they run.
#pragma once

class QAction;
class QMainWindow;

class MainMenu {
public:
    // Makes the items as children of the window and fills its menu bar.
    explicit MainMenu(QMainWindow& window);

    QAction* openAction;
    QAction* saveAction;
    QAction* saveImageAction;
    QAction* addListAction;
    QAction* saveListAction;
    QAction* makeZoomMovieAction;
    QAction* exitAction;
    QAction* startAction;
    QAction* pauseAction;
    QAction* zoomInAction;
    QAction* zoomOutAction;
    QAction* zoomWindowAction;
    QAction* autoHideAction;
    QAction* deepZoomAction;
    QAction* restoreOldValuesAction;
    QAction* defaultValuesAction;
    QAction* selectStartingValuesAction;
    QAction* testSpeedAction;
    QAction* toolboxAction;
    QAction* parametersAction;
    QAction* statusBarAction;
    QAction* contentsAction;
    QAction* tutorialAction;
    QAction* aboutAction;
};
