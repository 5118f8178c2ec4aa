// Tests of the corner conversion: corners of a view, centre and magnification of corners, and
// the cases that would divide by zero.
#include "core/navigation/CornerCoordinates.h"

#include "core/navigation/CoordinateText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CornerTexts {
    std::string BottomLeftRe, BottomLeftIm, TopRightRe, TopRightIm;
    bool operator==(const CornerTexts&) const = default;
};

CornerTexts TextsOf(const ViewCorners& c) {
    return {CoordinateText(c.BottomLeftRe), CoordinateText(c.BottomLeftIm),
            CoordinateText(c.TopRightRe), CoordinateText(c.TopRightIm)};
}

} // namespace

// With centre (-0.75, 0), magnification 0.4 and aspect 1, the imaginary half-extent is 1/(2·0.4) =
// 1.25 and the real half-extent is 1.25·1. So the real part runs from -0.75-1.25 = -2 to 0.5, and
// the imaginary part from -1.25 to 1.25.
TEST(CornerCoordinatesTest, TheStartingViewRoundTrips) {
    const auto corners = CornersOfView(TextToNumber("-0.75"), TextToNumber("0"),
                                       TextToNumber("0.4"), TextToNumber("1"));
    // The ASSERT ends the test before *corners could read an empty optional.
    ASSERT_TRUE(corners.has_value());
    EXPECT_EQ(TextsOf(*corners),
              (CornerTexts{"-2.00000000000000E+0000", "-1.25000000000000E+0000",
                           " 5.00000000000000E-0001", " 1.25000000000000E+0000"}));

    // Back from the corners as the dialog shows them.
    const auto view = ViewOfCorners(
        {TextToNumber("-2.00000000000000E+0000"), TextToNumber("-1.25000000000000E+0000"),
         TextToNumber(" 5.00000000000000E-0001"), TextToNumber(" 1.25000000000000E+0000")});
    ASSERT_TRUE(view.has_value());
    // The centre is the mean of the corners, (-2+0.5)/2 = -0.75, and the magnification is the
    // reciprocal of the imaginary extent, 1/2.5 = 0.4.
    EXPECT_EQ(CoordinateText(view->CentreRe), "-7.50000000000000E-0001");
    EXPECT_EQ(CoordinateText(view->CentreIm), " 0.00000000000000E+0000");
    EXPECT_EQ(CoordinateText(view->Magnification), " 4.00000000000000E-0001");
}

// Magnification 2 gives an imaginary extent of 1/2 = 0.5 at either aspect. Doubling the aspect
// from 1 to 2 only doubles the real extent.
TEST(CornerCoordinatesTest, TheAspectRatioSetsTheRealExtentOnly) {
    const auto square = CornersOfView(0.5L, 0.25L, 2.0L, 1.0L);
    const auto wide = CornersOfView(0.5L, 0.25L, 2.0L, 2.0L);
    ASSERT_TRUE(square && wide);
    EXPECT_EQ(wide->TopRightRe - wide->BottomLeftRe,
              2 * (square->TopRightRe - square->BottomLeftRe));
    EXPECT_EQ(wide->TopRightIm - wide->BottomLeftIm, 0.5L);
    EXPECT_EQ(square->TopRightIm - square->BottomLeftIm, 0.5L);
}

TEST(CornerCoordinatesTest, TheMagnificationComesFromTheImaginaryExtentAlone) {
    struct Case {
        const char* what;
        ViewCorners corners;
        CentreView view;
    };
    // First case: imaginary extent 1 gives magnification 1, and the real mean (-3+1)/2 = -1 gives
    // the centre. Third case: extent -0.25-0.25 = -0.5 gives 1/-0.5 = -2.
    const Case cases[]{
        {"real extent unlike the aspect ratio", {-3.0L, -0.5L, 1.0L, 0.5L}, {-1.0L, 0.0L, 1.0L}},
        {"swapped real parts: only their mean counts",
         {1.0L, -0.5L, -3.0L, 0.5L},
         {-1.0L, 0.0L, 1.0L}},
        {"swapped imaginary parts: a negative magnification",
         {-1.0L, 0.25L, 1.0L, -0.25L},
         {0.0L, 0.0L, -2.0L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = ViewOfCorners(c.corners);
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->CentreRe, c.view.CentreRe);
        EXPECT_EQ(view->CentreIm, c.view.CentreIm);
        EXPECT_EQ(view->Magnification, c.view.Magnification);
    }
}

// A magnification of 0 or -0 is refused. Corners with equal imaginary parts, as in the third call,
// have zero imaginary extent.
TEST(CornerCoordinatesTest, NothingWhereTheConversionWouldDivideByZero) {
    EXPECT_FALSE(CornersOfView(-0.75L, 0.0L, 0.0L, 1.0L).has_value());
    EXPECT_FALSE(CornersOfView(-0.75L, 0.0L, -0.0L, 1.0L).has_value());
    EXPECT_FALSE(ViewOfCorners({-2.0L, 0.5L, 0.5L, 0.5L}).has_value());
    EXPECT_FALSE(ViewOfCorners({0.0L, 0.0L, 0.0L, 0.0L}).has_value()); // blank corners
}
