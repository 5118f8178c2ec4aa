// The deep picture's definition, written out as plainly as possible in MPFR for the tests: every
// pixel's coordinates from the texts, and the formula iterated at a precision far beyond what
// the view needs. It shares nothing with the deep path.
#pragma once

#include "core/engine/Kernel.h"
#include "core/engine/WorkingValues.h"

#include <string>
#include <vector>

struct ReferenceView {
    std::string CenterRe, CenterIm, Magnification, Aspect = "1";
    int Width = 24, Height = 20; // the least picture side is 20
};

struct ReferencePixel {
    OrbitResult Orbit;
    // The least |(|z|^2 - B) / B| over the passes made: how near the escape decisions came to
    // the bailout.
    double NearestToBailout = 0.0;
};

// Pixel (x, y), its coordinates moved by `shift` pixel steps in both directions (0: the pixel
// itself). A tiny shift shows whether the pixel's colour is decided by digits beyond those a
// rounded coordinate holds: an orbit that stays chaotic for many passes amplifies any rounding.
ReferencePixel MpReferencePixel(const ReferenceView& view, const WorkingValues& values, int x,
                                int y, double shift = 0.0, long precision = 400);

// Row by row from the top left, as ImageBuffer holds pixels.
std::vector<ReferencePixel> MpReferencePicture(const ReferenceView& view,
                                               const WorkingValues& values, long precision = 400);
