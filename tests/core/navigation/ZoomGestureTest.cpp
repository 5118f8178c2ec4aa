// Tests of the zoom by mouse: band geometry, the view each release asks for, Escape, and the
// pixel-to-plane conversion of the press.
#include "core/navigation/ZoomGesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The starting fractal's view: centre (-0.75, 0), magnification 0.4, aspect 1, 256 x 256.
ViewMapping StartingView(int width = 256, int height = 256) {
    // Same starting view as the corner test, so its pixel (0, 0) lands on the corner (-2, 1.25).
    ViewMapping view;
    view.CenterRe = -0.75;
    view.CenterIm = -0.0;
    view.Magnification = 0.4;
    view.AspectRatio = 1.0;
    view.ImageWidth = width;
    view.ImageHeight = height;
    // ComputeSteps runs after every field is set; the tests then read YStep, ReLeft and ImTopNeg
    // from this mapping.
    view.ComputeSteps();
    return view;
}

// Arms mode, presses at press, moves to each point of path and releases at the last row.
ZoomRelease Gesture(ZoomGesture& gesture, ZoomMode mode, BandRect press,
                    const std::vector<BandRect>& path, const ViewMapping& view) {
    // Press must be accepted, since the mode was just armed; a refused press fails the calling
    // test.
    gesture.Arm(mode);
    EXPECT_TRUE(
        gesture.Press(static_cast<std::int16_t>(press.Left), static_cast<std::int16_t>(press.Top)));
    // With an empty path, lastY stays at the press row, so the gesture is a click released where
    // it was pressed.
    int lastY = press.Top;
    for (const BandRect& to : path) {
        gesture.Move(static_cast<std::int16_t>(to.Left), static_cast<std::int16_t>(to.Top),
                     view.ImageWidth, view.ImageHeight);
        lastY = to.Top;
    }
    // Release takes only the row of the last point, so the column a path ends on never reaches it.
    return gesture.Release(static_cast<std::int16_t>(lastY), view);
}

// A zero-size band stands in for a point; only Left and Top are read from it.
BandRect At(int x, int y) {
    return {x, y, 0, 0};
}

} // namespace

TEST(ZoomGestureTest, PixelZeroIsTheTopLeftCornerOfTheView) {
    const ViewMapping view = StartingView();
    const PlaneCoordinates corner = PixelPoint(view, 0, 0);
    EXPECT_EQ(corner.Re, static_cast<long double>(view.ReLeft));
    EXPECT_EQ(corner.Im, -static_cast<long double>(view.ImTopNeg));
    // These values agree with the bottom-left real part and the top-right imaginary part in
    // CornerCoordinatesTest.
    EXPECT_DOUBLE_EQ(static_cast<double>(corner.Re), -2.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(corner.Im), 1.25);
    // The imaginary axis points up: lower rows are lower in the plane.
    EXPECT_LT(PixelPoint(view, 0, 10).Im, corner.Im);
}

TEST(ZoomGestureTest, ZoomInMagnifiesByFourOrToTheBandsHeight) {
    const ViewMapping view = StartingView();
    // In this mode a drag of dy rows draws a band 2·dy high, and the band's height is taken as the
    // full imaginary extent. So a drag of dy = 2 gives 1/(2·YStep·2); YStep is 2.5/256, which
    // makes it 25.6.
    const long double dragOfTwo = 1.0L / (2.0L * view.YStep * 2);
    // Four times the magnification of the last drawing, a double.
    const long double fourTimes = static_cast<long double>(view.Magnification) * 4;
    struct Case {
        const char* what;
        std::vector<BandRect> path;
        long double magnification;
    };
    // A drag of at most one row counts as a click. Horizontal movement never matters, and only the
    // row at release counts, not the farthest row reached.
    const std::vector<Case> cases{
        {"click", {}, fourTimes},
        {"no vertical movement", {At(140, 50)}, fourTimes},
        {"one pixel down", {At(101, 51)}, fourTimes},
        {"one pixel up", {At(100, 49)}, fourTimes},
        {"two pixels down", {At(100, 52)}, dragOfTwo},
        {"two pixels up", {At(100, 48)}, dragOfTwo},
        {"released two pixels down after a long drag", {At(100, 90), At(90, 52)}, dragOfTwo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh gesture for each case, so no mode or press carries over between them.
        ZoomGesture gesture;
        const ZoomRelease release = Gesture(gesture, ZoomMode::In, At(100, 50), c.path, view);
        ASSERT_TRUE(release.Magnification.has_value());
        EXPECT_EQ(*release.Magnification, c.magnification);
        EXPECT_FALSE(release.Centre.has_value()); // the press wrote the centre
        EXPECT_EQ(release.CentreX, 100);          // the press pixel, for texts at depth
        EXPECT_EQ(release.CentreY, 50);
        EXPECT_TRUE(release.Start);
        // After a zooming release, the mode, the pending press and the band are all cleared.
        EXPECT_EQ(gesture.ImageMode(), ZoomMode::None);
        EXPECT_EQ(gesture.BandMode(), ZoomMode::None);
        EXPECT_FALSE(gesture.PressPending());
        EXPECT_FALSE(gesture.BandVisible());
    }
    // ImageHeight x Magnification / 4: 64 times for a 256-pixel-high picture.
    EXPECT_NEAR(static_cast<double>(dragOfTwo), 256 * 0.4 / 4, 1e-12);
}

TEST(ZoomGestureTest, ZoomOutDividesByFourWhereverItIsReleased) {
    const ViewMapping view = StartingView();
    ZoomGesture gesture;
    // The path wanders far from the press and ends 230 rows below it, yet the result is the same
    // as a click.
    const ZoomRelease release =
        Gesture(gesture, ZoomMode::Out, At(10, 20), {At(200, 200), At(30, 250)}, view);
    ASSERT_TRUE(release.Magnification.has_value());
    EXPECT_EQ(*release.Magnification, static_cast<long double>(view.Magnification) / 4);
    EXPECT_FALSE(release.Centre.has_value());
    EXPECT_TRUE(release.Start);
    EXPECT_FALSE(gesture.BandVisible()); // no band in this mode
    EXPECT_EQ(gesture.ImageMode(), ZoomMode::None);
}

// The band grows from the press corner toward the pointer on both axes. Its height is |dy|, and
// its width is the height times width/height, which is 1 here; the column only picks the side.
TEST(ZoomGestureTest, ZoomWindowMakesTheBandTheView) {
    const ViewMapping view = StartingView();
    struct Case {
        const char* what;
        BandRect to;
        BandRect band;
    };
    // Pressed at (100, 100) on a square picture: the band is as wide as it is high.
    const std::vector<Case> cases{
        {"down and right", At(130, 140), {100, 100, 40, 40}},
        {"up and left", At(80, 70), {70, 70, 30, 30}},
        {"up and right", At(101, 90), {100, 90, 10, 10}},
        {"down and left: only the height counts", At(99, 120), {80, 100, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoomGesture gesture;
        gesture.Arm(ZoomMode::Window);
        ASSERT_TRUE(gesture.Press(100, 100));
        ASSERT_TRUE(gesture.Move(static_cast<std::int16_t>(c.to.Left),
                                 static_cast<std::int16_t>(c.to.Top), 256, 256));
        EXPECT_EQ(gesture.Band(), c.band);
        EXPECT_TRUE(gesture.BandVisible());

        const ZoomRelease release = gesture.Release(static_cast<std::int16_t>(c.to.Top), view);
        const long double dy = c.band.Height;
        ASSERT_TRUE(release.Magnification.has_value());
        // The band's height fills the new view's imaginary extent. For example, 40 rows give
        // 1/(40·2.5/256) = 2.56.
        EXPECT_EQ(*release.Magnification, 1.0L / (dy * view.YStep));
        ASSERT_TRUE(release.Centre.has_value());
        // The centre pixel uses integer halves of the band's size. Its plane point must equal
        // PixelPoint's exactly, so both are computed the same way.
        EXPECT_EQ(release.CentreX, c.band.Left + c.band.Width / 2);
        EXPECT_EQ(release.CentreY, c.band.Top + c.band.Height / 2);
        const PlaneCoordinates centre =
            PixelPoint(view, c.band.Left + c.band.Width / 2, c.band.Top + c.band.Height / 2);
        EXPECT_EQ(release.Centre->Re, centre.Re);
        EXPECT_EQ(release.Centre->Im, centre.Im);
        EXPECT_TRUE(release.Start);
        EXPECT_FALSE(gesture.BandVisible());
        EXPECT_EQ(gesture.ImageMode(), ZoomMode::None);
    }
}

TEST(ZoomGestureTest, ZoomWindowWithoutHeightStartsNothing) {
    const ViewMapping view = StartingView();
    // Rows 100, 101 and 99 are drags of zero or one row. None of them zooms, even though the
    // pointer moved 80 columns.
    for (const int endY : {100, 101, 99}) {
        SCOPED_TRACE(endY);
        ZoomGesture gesture;
        const ZoomRelease release =
            Gesture(gesture, ZoomMode::Window, At(100, 100), {At(180, endY)}, view);
        EXPECT_FALSE(release.Magnification.has_value());
        EXPECT_FALSE(release.Centre.has_value());
        EXPECT_FALSE(release.Start);
        // The mode is over all the same.
        EXPECT_EQ(gesture.ImageMode(), ZoomMode::None);
        EXPECT_EQ(gesture.BandMode(), ZoomMode::None);
        EXPECT_FALSE(gesture.PressPending());
        EXPECT_FALSE(gesture.BandVisible());
    }
}

TEST(ZoomGestureTest, BandHasThePicturesProportionsRoundedHalfToEven) {
    struct Case {
        ZoomMode mode;
        int width, height; // the picture
        int toX, toY;      // pressed at (50, 50)
        BandRect band;
    };
    // First case traced: dy = 3 gives height 6 and top 50-3 = 47; width 9.6 rounds to 10, and left
    // is 50-10/2 = 45. In this mode the column of the move is not used.
    const std::vector<Case> cases{
        // Centred: 2 dy high, the press point in the middle.
        {ZoomMode::In, 320, 200, 50, 53, {45, 47, 10, 6}},  // 6 x 1.6 = 9.6
        {ZoomMode::In, 300, 200, 50, 49, {49, 49, 3, 2}},   // 2 x 1.5 = 3
        {ZoomMode::In, 200, 300, 60, 41, {44, 41, 12, 18}}, // 18 x 2/3 = 12
        // From a corner: dy high; halves round to the even neighbour.
        {ZoomMode::Window, 300, 200, 60, 51, {50, 50, 2, 1}}, // 1.5 -> 2
        {ZoomMode::Window, 300, 200, 60, 53, {50, 50, 4, 3}}, // 4.5 -> 4
        {ZoomMode::Window, 300, 200, 40, 45, {42, 45, 8, 5}}, // 7.5 -> 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.toX) + "," + std::to_string(c.toY));
        ZoomGesture gesture;
        gesture.Arm(c.mode);
        // Press's result is not checked here; the Move assertion would fail if the press were
        // refused.
        gesture.Press(50, 50);
        ASSERT_TRUE(gesture.Move(static_cast<std::int16_t>(c.toX), static_cast<std::int16_t>(c.toY),
                                 c.width, c.height));
        EXPECT_EQ(gesture.Band(), c.band);
    }
}

TEST(ZoomGestureTest, NothingHappensUnlessArmedAndPressed) {
    const ViewMapping view = StartingView();
    ZoomGesture gesture;
    // Unarmed, a press is refused and leaves nothing pending, so the release that follows starts
    // nothing.
    EXPECT_FALSE(gesture.Press(10, 10));
    EXPECT_FALSE(gesture.PressPending());
    EXPECT_FALSE(gesture.Release(40, view).Start);

    // Armed, but moved and released without a press.
    gesture.Arm(ZoomMode::In);
    // Move returns false when no band is drawn. Here that is because nothing was pressed.
    EXPECT_FALSE(gesture.Move(10, 40, 256, 256));
    EXPECT_FALSE(gesture.Release(40, view).Start);
    // A release that starts nothing does not disarm the mode.
    EXPECT_EQ(gesture.ImageMode(), ZoomMode::In); // still armed

    // Zoom out draws no band.
    gesture.Arm(ZoomMode::Out);
    ASSERT_TRUE(gesture.Press(10, 10));
    // Zoom out accepts the press but never draws a band, so Move reports no band.
    EXPECT_FALSE(gesture.Move(10, 40, 256, 256));
    EXPECT_FALSE(gesture.BandVisible());
}

TEST(ZoomGestureTest, ArmingAgainReplacesTheMode) {
    ZoomGesture gesture;
    gesture.Arm(ZoomMode::In);
    // The second Arm sets both the image mode and the band mode to the new mode.
    gesture.Arm(ZoomMode::Window);
    EXPECT_EQ(gesture.ImageMode(), ZoomMode::Window);
    EXPECT_EQ(gesture.BandMode(), ZoomMode::Window);
}

TEST(ZoomGestureTest, EscapeWithTheButtonHeldMakesTheReleaseDoNothing) {
    const ViewMapping view = StartingView();
    ZoomGesture gesture;
    gesture.Arm(ZoomMode::In);
    gesture.Press(100, 100);
    gesture.Move(100, 120, 256, 256);
    // The band at this point comes from the move 20 rows down: centred, 40 high and 40 wide, with
    // its top-left at (80, 80).
    gesture.CancelImageMode();

    EXPECT_EQ(gesture.ImageMode(), ZoomMode::None);
    EXPECT_EQ(gesture.BandMode(), ZoomMode::In);
    EXPECT_TRUE(gesture.PressPending());
    // With the image mode cancelled, moves no longer resize the band. The release also starts
    // nothing, though the press is still pending.
    EXPECT_FALSE(gesture.Move(100, 130, 256, 256));
    const ZoomRelease release = gesture.Release(120, view);
    EXPECT_FALSE(release.Start);
    EXPECT_FALSE(release.Magnification.has_value());
    // The band stays where it was until the pointer passes over it.
    EXPECT_TRUE(gesture.BandVisible());
    EXPECT_EQ(gesture.Band(), (BandRect{80, 80, 40, 40}));
    gesture.CollapseBand();
    // CollapseBand keeps the top-left corner and sets the size to zero.
    EXPECT_EQ(gesture.Band(), (BandRect{80, 80, 0, 0}));
}

// PressCoordinateText calls the formatter for the value. When the result is " ?", it warns once
// and formats again, then keeps that second text whatever it is.
TEST(ZoomGestureTest, APressConvertsOnceMoreAfterAFailedConversion) {
    struct Case {
        std::vector<std::string> texts; // what the conversions give, in turn
        std::string written;
        int warnings;
    };
    const std::vector<Case> cases{
        {{" 1.00000000000000E+0000"}, " 1.00000000000000E+0000", 0},
        {{" ?", " 1.00000000000000E+0000"}, " 1.00000000000000E+0000", 1},
        {{" ?", " ?"}, " ?", 1}, // the second text stands even when it fails too
    };
    for (const Case& c : cases) {
        std::size_t calls = 0;
        int warnings = 0;
        const std::string text = PressCoordinateText(
            1.0L, [&](long double) { return c.texts.at(calls++); }, [&] { ++warnings; });
        EXPECT_EQ(text, c.written);
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(calls, c.texts.size());
    }
}
