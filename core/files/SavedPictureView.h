// The view of a picture shown in place of a drawing when a fractal file is opened with its
// saved picture: taken from the fractal's texts, so that a zoom works on the picture at once.
#pragma once

#include "core/engine/ViewMapping.h"
#include "core/record/FractalRecord.h"

#include <string>
#include <string_view>

struct SavedPictureView {
    ViewMapping View;
    // Why the picture cannot stand for the fractal, as the message shown before the fractal is
    // drawn instead; empty when it can.
    std::string Problem;
    bool Usable() const { return Problem.empty(); }
};

// Centre, magnification and aspect are read as numbers after leading blanks (a text that is
// not a number counts as 0); width and height must be whole numbers. A zero magnification or
// height, steps that are not finite, or a picture of another size than the record's make the
// view unusable.
SavedPictureView SavedPictureViewFor(const FractalRecord& record, int pictureWidth,
                                     int pictureHeight);

// "File <imageFile> cannot be shown: <why>. The fractal is drawn instead."
std::string CannotShowPictureMessage(std::string_view imageFile, std::string_view why);
