// The floating Toolbox: eight buttons for the main window's most used commands (Start/Stop,
// Pause/Continue, Save Image, Open, Save, Zoom In, Zoom Out, Zoom Window). It knows nothing of
// the commands; the main window connects each button to its menu action.
#pragma once

#include "windows/FloatingWindow.h"

class QPushButton;

class ToolboxWindow : public FloatingWindow {
    Q_OBJECT

public:
    explicit ToolboxWindow(QWidget* parent = nullptr);

    QPushButton* startButton; // "&Start!" until the first drawing, then "&Stop" / "&Start"
    QPushButton* pauseButton; // enabled only while a drawing runs
    QPushButton* saveImageButton;
    QPushButton* openButton;
    QPushButton* saveButton;
    QPushButton* zoomInButton;
    QPushButton* zoomOutButton;
    QPushButton* zoomWindowButton;

    // Captions and states that follow the drawing: a drawing began or ended, or was paused or
    // continued.
    void showDrawingStarted();
    void showDrawingFinished();
    void showPaused(bool paused);
};
