// For the window tests: the main window's controls and menu items, found by their object names
// as a user's tools would find them. One that is missing ends the test run with its name.
#pragma once

#include "gui/MainWindow.h"
#include "gui/widgets/PictureView.h"
#include "gui/widgets/ProgressGauge.h"
#include "gui/widgets/ZoomBand.h"
#include "tests/support/NamedChild.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QtGlobal>

// Filled positionally by the braced list in ControlsOf. A member added, removed or moved here
// needs its lookup at the same place there, or pointers land in the wrong members.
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

// Each call searches the window's children again, and no pointers are cached. The list is
// evaluated left to right, so the first name missing in member order is the one qFatal reports,
// and a returned set never holds a null.
inline MainWindowControls ControlsOf(const MainWindow& window) {
    return {
        NamedChild<QFrame>(window, "picturePanel"),
        NamedChild<QScrollArea>(window, "pictureScrollArea"),
        NamedChild<PictureView>(window, "pictureView"),
        NamedChild<ZoomBand>(window, "zoomBand"),
        NamedChild<QFrame>(window, "statusPanel"),
        NamedChild<QLabel>(window, "runStateLabel"),
        NamedChild<QLabel>(window, "elapsedTimeLabel"),
        NamedChild<QLabel>(window, "deepPathLabel"),
        NamedChild<ProgressGauge>(window, "progressGauge"),
        NamedChild<QAction>(window, "openAction"),
        NamedChild<QAction>(window, "saveAction"),
        NamedChild<QAction>(window, "saveImageAction"),
        NamedChild<QAction>(window, "addListAction"),
        NamedChild<QAction>(window, "saveListAction"),
        NamedChild<QAction>(window, "makeZoomMovieAction"),
        NamedChild<QAction>(window, "exitAction"),
        NamedChild<QAction>(window, "startAction"),
        NamedChild<QAction>(window, "pauseAction"),
        NamedChild<QAction>(window, "zoomInAction"),
        NamedChild<QAction>(window, "zoomOutAction"),
        NamedChild<QAction>(window, "zoomWindowAction"),
        NamedChild<QAction>(window, "autoHideAction"),
        NamedChild<QAction>(window, "deepZoomAction"),
        NamedChild<QAction>(window, "restoreOldValuesAction"),
        NamedChild<QAction>(window, "defaultValuesAction"),
        NamedChild<QAction>(window, "selectStartingValuesAction"),
        NamedChild<QAction>(window, "testSpeedAction"),
        NamedChild<QAction>(window, "toolboxAction"),
        NamedChild<QAction>(window, "parametersAction"),
        NamedChild<QAction>(window, "statusBarAction"),
        NamedChild<QAction>(window, "contentsAction"),
        NamedChild<QAction>(window, "tutorialAction"),
        NamedChild<QAction>(window, "aboutAction"),
    };
}

// For callers holding a pointer: window is dereferenced without a check, so it must not be null.
inline MainWindowControls ControlsOf(const MainWindow* window) {
    return ControlsOf(*window);
}

// A window the main window made, found by its object name: a dialog among its children, or a
// top-level window of its own (the help window). One that is missing ends the test run.
template <class Window> Window* WindowOf(const MainWindow& form, const char* name) {
    // Converted once, because both findChild and the comparison with objectName below take a
    // QString.
    const QString objectName = QString::fromLatin1(name);
    // Children are searched first. findChild searches recursively, so a window parented anywhere
    // under the form is found here.
    if (auto* child = form.findChild<Window*>(objectName)) return child;
    // Then the top-level widgets, for a window made without the form as its parent. qobject_cast
    // skips any widget of another class that happens to share the name.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget);
            window && window->objectName() == objectName)
            return window;
    // qFatal does not return, so control never runs off the end of this function without a value.
    qFatal("The main window has made no window named %s", name);
}
