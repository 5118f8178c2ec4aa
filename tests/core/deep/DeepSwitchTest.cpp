// The switch to the deep path, at its edge.
#include "core/deep/DeepSwitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

// A 2 x 2 view whose largest coordinate magnitude is 1 (its left edge).
ViewMapping EdgeView(double xStep, double yStep) {
    ViewMapping v;
    v.ImageWidth = v.ImageHeight = 2;
    v.XStep = xStep;
    v.YStep = yStep;
    v.ReLeft = -1.0;
    v.ImTopNeg = 0.0;
    return v;
}

TEST(DeepSwitch, GoesDeepJustBelowTwoToTheMinus50OfTheLargestCoordinate) {
    const double edge = 0x1p-50;
    const double below = std::nextafter(edge, 0.0);
    EXPECT_FALSE(NeedsDeepPath(EdgeView(edge, edge)));
    EXPECT_TRUE(NeedsDeepPath(EdgeView(below, edge)));
    EXPECT_TRUE(NeedsDeepPath(EdgeView(edge, below)));
    // Negative steps (a negative aspect or magnification) count by their size. Starting at 1,
    // the view's largest magnitude is 1 again.
    ViewMapping flipped = EdgeView(-edge, -edge);
    flipped.ReLeft = 1.0;
    EXPECT_FALSE(NeedsDeepPath(flipped));
    flipped.XStep = -below;
    EXPECT_TRUE(NeedsDeepPath(flipped));
}

TEST(DeepSwitch, ReadsTheLargestMagnitudeAtEveryCorner) {
    // Left edge at 0, so the largest magnitude lies at the right (2) or bottom (-4) edge.
    ViewMapping v = EdgeView(1.0, 1.0);
    v.ReLeft = 0.0;
    v.ImTopNeg = -6.0; // rows from -6 to -4: largest magnitude 6 at the top
    v.XStep = v.YStep = 6 * 0x1p-50;
    EXPECT_FALSE(NeedsDeepPath(v));
    v.ImTopNeg = 4.0; // rows from 4 (top) to 4 + 2 steps (bottom): the bottom is largest
    v.XStep = v.YStep = 4 * 0x1p-50;
    EXPECT_TRUE(NeedsDeepPath(v));
    v.XStep = v.YStep = 4.25 * 0x1p-50;
    EXPECT_FALSE(NeedsDeepPath(v));
}

TEST(DeepSwitch, KeepsTheClassicPathOutsideTheDoubleDeltasRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [xStep, yStep, left] :
         {std::tuple{0x1p-961, 0x1p-961, -1.0}, // too fine for deltas in double
          {0.0, 0x1p-60, -1.0},                 // an aspect of 0
          {inf, 0x1p-60, -1.0},
          {nan, 0x1p-60, -1.0},
          {0x1p-60, 0x1p-60, inf},
          {0x1p-60, 0x1p-60, nan}}) {
        ViewMapping v = EdgeView(xStep, yStep);
        v.ReLeft = left;
        EXPECT_FALSE(NeedsDeepPath(v)) << xStep << " " << yStep << " " << left;
    }
    ViewMapping finest = EdgeView(0x1p-960, 0x1p-960);
    EXPECT_TRUE(NeedsDeepPath(finest));
}

} // namespace
