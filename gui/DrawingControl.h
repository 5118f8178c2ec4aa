// What the file commands ask of the drawing, without knowing the window that runs it.
#pragma once

#include "core/engine/ImageBuffer.h"

#include <functional>

class DrawingControl {
public:
    // Start, or Stop while a drawing runs or is paused.
    virtual void startOrStop() = 0;
    // True while a scan is under way (also while it waits in a paused progress update).
    virtual bool isDrawing() const = 0;
    // Runs action once, right after the drawing under way is stored; forgotten when that
    // drawing is given up for another.
    virtual void callAfterDrawingStored(std::function<void()> action) = 0;
    // Shows a picture read from a file in place of a drawing; a drawing under way is given up.
    virtual void showOpenedPicture(ImageBuffer picture) = 0;

protected:
    ~DrawingControl() = default;
};
