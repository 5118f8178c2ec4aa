// For the window tests: the Toolbox's buttons, found by their object names as a user's tools
// would find them. A button that is missing ends the test run with its name.
#pragma once

#include "windows/ToolboxWindow.h"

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

inline QPushButton* ToolboxButton(const ToolboxWindow& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button) qFatal("The Toolbox has no button named %s", name);
    return button;
}

inline ToolboxControls ControlsOf(const ToolboxWindow& window) {
    return {
        ToolboxButton(window, "startButton"),     ToolboxButton(window, "pauseButton"),
        ToolboxButton(window, "saveImageButton"), ToolboxButton(window, "openButton"),
        ToolboxButton(window, "saveButton"),      ToolboxButton(window, "zoomInButton"),
        ToolboxButton(window, "zoomOutButton"),   ToolboxButton(window, "zoomWindowButton"),
    };
}
