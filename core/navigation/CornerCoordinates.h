// A view as two corners (bottom left and top right), as other fractal programs give it, and as
// centre and magnification. The aspect ratio sets the real extent; the pixel size plays no part.
#pragma once

#include <optional>

struct ViewCorners {
    long double BottomLeftRe = 0.0L;
    long double BottomLeftIm = 0.0L;
    long double TopRightRe = 0.0L;
    long double TopRightIm = 0.0L;
};

struct CentreView {
    long double CentreRe = 0.0L;
    long double CentreIm = 0.0L;
    long double Magnification = 0.0L;
};

// The corners of the view A / M wide and 1 / M high centred on (re, im); nothing when the
// magnification is 0.
std::optional<ViewCorners> CornersOfView(long double centreRe, long double centreIm,
                                         long double magnification, long double aspectRatio);

// The corners' midpoint, and the magnification of their imaginary extent alone (negative when
// the corners are upside down); nothing when both imaginary parts are equal.
std::optional<CentreView> ViewOfCorners(const ViewCorners& corners);
