// The view of a picture opened with its fractal, and the cases where the fractal is drawn
// instead.
#include "core/files/SavedPictureView.h"

#include <gtest/gtest.h>

namespace {

// Every field is set as text, so each test can vary width, height and magnification as strings,
// including ones that are not numbers.
FractalRecord Fractal(const char* width, const char* height, const char* magnification) {
    FractalRecord r = StartingRecord("1.1.2000 12:00:00 0.00.05");
    // The leading blank is accepted: the view's real centre comes out as -0.5.
    r.CenterR = " -0.5";
    r.CenterI = "0.25";
    r.Magnific = magnification;
    r.Aspect = "1.5";
    r.Width = width;
    r.Height = height;
    r.ImageFile = "pic.bmp";
    return r;
}

TEST(SavedPictureView, ViewComesFromTheTextsAsADrawingSetsIt) {
    const SavedPictureView result = SavedPictureViewFor(Fractal("300", "200", "2"), 300, 200);
    ASSERT_TRUE(result.Usable()) << result.Problem;
    ViewMapping expected;
    expected.CenterRe = -0.5;
    // The record's imaginary centre of 0.25 is kept with its sign turned, as the check on CenterIm
    // at the end confirms.
    expected.CenterIm = -0.25;
    expected.Magnification = 2.0;
    expected.AspectRatio = 1.5;
    expected.ImageWidth = 300;
    expected.ImageHeight = 200;
    // The other steps are compared with a mapping computed here from the same numbers, so the test
    // checks that the texts are read into the right inputs rather than checking the step formula.
    expected.ComputeSteps();
    // Here 1 / 400 is 1 / (magnification 2 × height 200).
    EXPECT_EQ(result.View.YStep, 1.0 / 400.0);
    EXPECT_EQ(result.View.XStep, expected.XStep);
    EXPECT_EQ(result.View.ReLeft, expected.ReLeft);
    EXPECT_EQ(result.View.ImTopNeg, expected.ImTopNeg);
    EXPECT_EQ(result.View.CenterIm, -0.25);
}

TEST(SavedPictureView, ACentreThatIsNoNumberCountsAsZero) {
    FractalRecord r = Fractal("300", "200", "2");
    r.CenterR = "abc";
    const SavedPictureView result = SavedPictureViewFor(r, 300, 200);
    // A centre that does not parse is no reason to refuse the picture, unlike a width, height or
    // magnification that does not parse.
    ASSERT_TRUE(result.Usable());
    EXPECT_EQ(result.View.CenterRe, 0.0);
}

TEST(SavedPictureView, UnusableTextsAndSizesAreReported) {
    struct Case {
        const char *width, *height, *magnification;
        int pictureWidth, pictureHeight;
        const char* problem;
    };
    // Widths and heights must be plain whole numbers, so "2e2" is refused although it equals 200;
    // "many" gets the same message as "0"; and "1e-320" is not zero but still gives no view.
    const Case cases[] = {
        {"300.5", "200", "2", 300, 200,
         "File pic.bmp cannot be shown: the fractal's width and height are not whole numbers. "
         "The fractal is drawn instead."},
        {"300", "2e2", "2", 300, 200,
         "File pic.bmp cannot be shown: the fractal's width and height are not whole numbers. "
         "The fractal is drawn instead."},
        {"300", "200", "0", 300, 200,
         "File pic.bmp cannot be shown: the fractal's magnification or height is zero. The "
         "fractal is drawn instead."},
        {"300", "200", "many", 300, 200,
         "File pic.bmp cannot be shown: the fractal's magnification or height is zero. The "
         "fractal is drawn instead."},
        {"300", "0", "2", 300, 200,
         "File pic.bmp cannot be shown: the fractal's magnification or height is zero. The "
         "fractal is drawn instead."},
        {"300", "200", "2", 640, 480,
         "File pic.bmp cannot be shown: the picture is 640 x 480 pixels, the fractal 300 x 200. "
         "The fractal is drawn instead."},
        {"300", "200", "1e-320", 300, 200,
         "File pic.bmp cannot be shown: the fractal's view cannot be computed. The fractal is "
         "drawn instead."},
    };
    for (const Case& c : cases) {
        const SavedPictureView result = SavedPictureViewFor(
            Fractal(c.width, c.height, c.magnification), c.pictureWidth, c.pictureHeight);
        // The streamed texts name the failing case, since the loop has no index.
        EXPECT_FALSE(result.Usable()) << c.width << ' ' << c.height << ' ' << c.magnification;
        EXPECT_EQ(result.Problem, c.problem);
    }
}

} // namespace
