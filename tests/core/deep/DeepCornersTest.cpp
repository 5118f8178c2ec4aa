// Corner coordinates at depth: written from the full texts, and read back to the same view.
#include "core/deep/DeepCorners.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DeepCorners, FifteenDigitsPlaceViewsDownToTwoToTheMinus40OfTheCoordinates) {
    EXPECT_TRUE(FifteenDigitsPlace(std::ldexp(3.0L, -40), 3.0L));
    EXPECT_FALSE(FifteenDigitsPlace(std::nextafter(std::ldexp(3.0L, -40), 0.0L), 3.0L));
    EXPECT_FALSE(FifteenDigitsPlace(-1e-20L, 0.75L)); // a negative magnification counts by size
    EXPECT_TRUE(FifteenDigitsPlace(1e-20L, 0.0L));    // at 0 double resolves any height
}

TEST(DeepCorners, CornersAndBackGiveTheSameView) {
    // 1e20 and aspect 1.25: half a height is 5e-21, half a width 6.25e-21; every corner is an
    // exact decimal within the 24 decimals a 4096th of the height needs.
    const auto corners =
        DeepCornerTexts({"-0.74364388703715870475", "0.13182590420531197049", "1e20", "1.25"});
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->BottomLeftRe, "-0.74364388703715870475625");
    EXPECT_EQ(corners->BottomLeftIm, "0.131825904205311970485");
    EXPECT_EQ(corners->TopRightRe, "-0.74364388703715870474375");
    EXPECT_EQ(corners->TopRightIm, "0.131825904205311970495");

    const auto view = DeepViewOfCornerTexts(*corners);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->CentreRe, "-0.74364388703715870475");
    EXPECT_EQ(view->CentreIm, "0.13182590420531197049");
    EXPECT_EQ(view->Magnification, "1.0000000000000000e+20");
}

TEST(DeepCorners, RefusesWhatARecordCannotHoldAndDegenerateViews) {
    // A 4096th of 1/3e26 needs 31 decimals, which 1/6e26 away from the centre all take: 34
    // characters after "-0.". At 1e25, 29 decimals, and an exact decimal is written without
    // its trailing zeros.
    EXPECT_FALSE(DeepCornerTexts({"-0.1234567890123456789012345678", "0.5", "3e26", "1"}));
    EXPECT_TRUE(DeepCornerTexts({"-0.1234567890123456789012345678", "0.5", "1e25", "1"}));
    EXPECT_TRUE(DeepCornerTexts({"-0.5", "0.5", "1e26", "1"}));
    EXPECT_FALSE(DeepCornerTexts({"-0.5", "0.5", "0", "1"}));
    EXPECT_FALSE(DeepCornerTexts({"-0.5", "x", "1e20", "1"}));
    EXPECT_FALSE(DeepViewOfCornerTexts({"-1", "0.25", "1", "0.25"})); // no height
    // Upside down: a negative magnification, as the classic corners give.
    const auto flipped = DeepViewOfCornerTexts({"0", "1e-20", "1e-20", "0"});
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped->Magnification, "-1.0000000000000000e+20");
}

} // namespace
