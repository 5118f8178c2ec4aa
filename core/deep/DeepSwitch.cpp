// The rule that sends a view to the deep path.
#include "core/deep/DeepSwitch.h"

#include <algorithm>
#include <cmath>

bool NeedsDeepPath(const ViewMapping& view) {
    const double xStep = std::fabs(view.XStep), yStep = std::fabs(view.YStep);
    if (!std::isfinite(xStep) || !std::isfinite(yStep)) return false;
    if (xStep < SmallestDeepStep || yStep < SmallestDeepStep) return false;
    // The coordinates of the outer pixel edges: the largest magnitudes lie at the corners.
    const double left = view.ReLeft, right = view.ReLeft + view.ImageWidth * view.XStep;
    const double top = view.ImTopNeg, bottom = view.ImTopNeg + view.ImageHeight * view.YStep;
    const double largest =
        std::max({std::fabs(left), std::fabs(right), std::fabs(top), std::fabs(bottom)});
    if (!std::isfinite(largest)) return false;
    const double least = largest * DeepStepRatio;
    return xStep < least || yStep < least;
}
