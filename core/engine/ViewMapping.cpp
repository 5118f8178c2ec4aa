// Pixel-to-plane mapping.
#include "core/engine/ViewMapping.h"

void ViewMapping::ComputeSteps() {
    // Magnification 2 on a 400-row image gives YStep 1/800, a plane height of 0.5; XStep is YStep
    // stretched by AspectRatio.
    YStep = 1.0 / (ImageHeight * Magnification);
    XStep = YStep * AspectRatio;
    // Half the plane width lies left of the centre, so the centre falls at column ImageWidth/2.
    ReLeft = CenterRe - ImageWidth * XStep / 2.0;
    ImTopNeg = CenterIm - ImageHeight * YStep / 2.0;
}

double ViewMapping::PixelRe(std::int32_t x) const {
    return static_cast<double>(static_cast<long double>(x) * XStep + ReLeft);
}

double ViewMapping::PixelImNeg(std::int32_t y) const {
    return static_cast<double>(static_cast<long double>(y) * YStep + ImTopNeg);
}

double StepFrom(double coordinate, int steps, double step) {
    return static_cast<double>(static_cast<long double>(coordinate) +
                               static_cast<long double>(steps) * step);
}
