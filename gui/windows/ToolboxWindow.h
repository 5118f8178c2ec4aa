// The floating Toolbox: eight buttons for the main window's most used commands (Start/Stop,
// Pause/Continue, Save Image, Open, Save, Zoom In, Zoom Out, Zoom Window). It knows nothing of
// the commands: a pressed button asks for its command, which the main window runs.
#pragma once

#include "gui/windows/FloatingWindow.h"

class QKeyEvent;
class QPushButton;

class ToolboxWindow : public FloatingWindow {
    Q_OBJECT

public:
    explicit ToolboxWindow(QWidget* parent = nullptr);

    // The commands the buttons run, one button each.
    enum class Command { Start, Pause, SaveImage, Open, Save, ZoomIn, ZoomOut, ZoomWindow };
    // A command's button can be pressed while the command can run. Pause follows the drawing
    // itself (showDrawingStarted, showDrawingFinished).
    void setCommandEnabled(Command command, bool enabled);

    // Captions and states that follow the drawing: a drawing began or ended, or was paused or
    // continued.
    void showDrawingStarted();
    void showDrawingFinished();
    void showPaused(bool paused);

signals:
    void commandRequested(Command command);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* buttonOf(Command command) const;

    // The buttons, named by their object names.
    QPushButton* startButton; // "&Start!" until the first drawing, then "&Stop" / "&Start"
    QPushButton* pauseButton; // enabled only while a drawing runs
    QPushButton* saveImageButton;
    QPushButton* openButton;
    QPushButton* saveButton;
    QPushButton* zoomInButton;
    QPushButton* zoomOutButton;
    QPushButton* zoomWindowButton;
};
