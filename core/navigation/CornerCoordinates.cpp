// Corners to centre and magnification and back.
#include "core/navigation/CornerCoordinates.h"

std::optional<ViewCorners> CornersOfView(long double centreRe, long double centreIm,
                                         long double magnification, long double aspectRatio) {
    // A zero magnification would divide by zero in the half extents below.
    if (magnification == 0.0L) return std::nullopt;
    // Example: magnification 2 and aspect ratio 1.5 give a half width of 0.375 and a half height
    // of 0.25.
    const long double halfWidth = aspectRatio / (magnification * 2);
    const long double halfHeight = 1.0L / (magnification * 2);
    return ViewCorners{centreRe - halfWidth, centreIm - halfHeight, centreRe + halfWidth,
                       centreIm + halfHeight};
}

std::optional<CentreView> ViewOfCorners(const ViewCorners& corners) {
    const long double height = corners.TopRightIm - corners.BottomLeftIm;
    // Equal imaginary parts would make 1 / height infinite.
    if (height == 0.0L) return std::nullopt;
    return CentreView{(corners.TopRightRe + corners.BottomLeftRe) / 2,
                      (corners.TopRightIm + corners.BottomLeftIm) / 2, 1.0L / height};
}
