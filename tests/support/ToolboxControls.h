// For the window tests: the Toolbox's buttons, found by their object names as a user's tools
// would find them. A button that is missing ends the test run with its name.
#pragma once

#include "gui/windows/ToolboxWindow.h"
#include "tests/support/NamedChild.h"

#include <QPushButton>
#include <QtGlobal>

struct ToolboxControls {
    QPushButton* startButton;
    QPushButton* pauseButton;
    QPushButton* saveImageButton;
    QPushButton* openButton;
    QPushButton* saveButton;
    QPushButton* zoomInButton;
    QPushButton* zoomOutButton;
    QPushButton* zoomWindowButton;
};

inline ToolboxControls ControlsOf(const ToolboxWindow& window) {
    return {
        NamedChild<QPushButton>(window, "startButton"),
        NamedChild<QPushButton>(window, "pauseButton"),
        NamedChild<QPushButton>(window, "saveImageButton"),
        NamedChild<QPushButton>(window, "openButton"),
        NamedChild<QPushButton>(window, "saveButton"),
        NamedChild<QPushButton>(window, "zoomInButton"),
        NamedChild<QPushButton>(window, "zoomOutButton"),
        NamedChild<QPushButton>(window, "zoomWindowButton"),
    };
}
