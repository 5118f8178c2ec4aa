// For the window tests: the main window's controls and menu items, found by their object names
// as a user's tools would find them. One that is missing ends the test run with its name.
#pragma once

#include "MainWindow.h"
#include "widgets/PictureView.h"
#include "widgets/ProgressGauge.h"
#include "widgets/ZoomBand.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QtGlobal>

struct MainWindowControls {
    // Controls
    QFrame* picturePanel;
    QScrollArea* pictureScrollArea;
    PictureView* pictureView;
    ZoomBand* zoomBand;
    QFrame* statusPanel;
    QLabel* runStateLabel;
    QLabel* elapsedTimeLabel;
    QLabel* deepPathLabel;
    ProgressGauge* progressGauge;
    // Menu items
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

template <class Control> Control* MainWindowControl(const MainWindow& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (!control) qFatal("The main window has no control or menu item named %s", name);
    return control;
}

inline MainWindowControls ControlsOf(const MainWindow& window) {
    return {
        MainWindowControl<QFrame>(window, "picturePanel"),
        MainWindowControl<QScrollArea>(window, "pictureScrollArea"),
        MainWindowControl<PictureView>(window, "pictureView"),
        MainWindowControl<ZoomBand>(window, "zoomBand"),
        MainWindowControl<QFrame>(window, "statusPanel"),
        MainWindowControl<QLabel>(window, "runStateLabel"),
        MainWindowControl<QLabel>(window, "elapsedTimeLabel"),
        MainWindowControl<QLabel>(window, "deepPathLabel"),
        MainWindowControl<ProgressGauge>(window, "progressGauge"),
        MainWindowControl<QAction>(window, "openAction"),
        MainWindowControl<QAction>(window, "saveAction"),
        MainWindowControl<QAction>(window, "saveImageAction"),
        MainWindowControl<QAction>(window, "addListAction"),
        MainWindowControl<QAction>(window, "saveListAction"),
        MainWindowControl<QAction>(window, "makeZoomMovieAction"),
        MainWindowControl<QAction>(window, "exitAction"),
        MainWindowControl<QAction>(window, "startAction"),
        MainWindowControl<QAction>(window, "pauseAction"),
        MainWindowControl<QAction>(window, "zoomInAction"),
        MainWindowControl<QAction>(window, "zoomOutAction"),
        MainWindowControl<QAction>(window, "zoomWindowAction"),
        MainWindowControl<QAction>(window, "autoHideAction"),
        MainWindowControl<QAction>(window, "deepZoomAction"),
        MainWindowControl<QAction>(window, "restoreOldValuesAction"),
        MainWindowControl<QAction>(window, "defaultValuesAction"),
        MainWindowControl<QAction>(window, "selectStartingValuesAction"),
        MainWindowControl<QAction>(window, "testSpeedAction"),
        MainWindowControl<QAction>(window, "toolboxAction"),
        MainWindowControl<QAction>(window, "parametersAction"),
        MainWindowControl<QAction>(window, "statusBarAction"),
        MainWindowControl<QAction>(window, "contentsAction"),
        MainWindowControl<QAction>(window, "tutorialAction"),
        MainWindowControl<QAction>(window, "aboutAction"),
    };
}

inline MainWindowControls ControlsOf(const MainWindow* window) {
    return ControlsOf(*window);
}

// A window the main window made, found by its object name: a dialog among its children, or a
// top-level window of its own (the help window). One that is missing ends the test run.
template <class Window> Window* WindowOf(const MainWindow& form, const char* name) {
    const QString objectName = QString::fromLatin1(name);
    if (auto* child = form.findChild<Window*>(objectName)) return child;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget);
            window && window->objectName() == objectName)
            return window;
    qFatal("The main window has made no window named %s", name);
}
