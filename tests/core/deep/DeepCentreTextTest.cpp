// Centre texts written at depth: long enough for the new view, read back to the same point, and
// refused when a record's text cannot hold them.
#include "core/deep/DeepCentreText.h"

#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <memory>

namespace {

// A deep view of w x h pixels; the working values matter only for the reference orbits.
std::shared_ptr<const DeepView> View(const char* re, const char* im, const char* magnification,
                                     int w, int h, const char* aspect = "1") {
    ViewMapping classic;
    classic.ImageWidth = w;
    classic.ImageHeight = h;
    classic.Magnification = std::strtod(magnification, nullptr);
    classic.AspectRatio = std::strtod(aspect, nullptr);
    classic.CenterRe = std::strtod(re, nullptr);
    classic.CenterIm = -std::strtod(im, nullptr);
    classic.ComputeSteps();
    WorkingValues values;
    values.IterLimit = 20;
    return DeepView::Make({re, im, magnification, aspect}, values, classic);
}

// |text - (centre + pixels * step)| in units of `unit`, in 600-bit arithmetic.
double Distance(const std::string& text, const char* centre, double pixels, const char* step,
                double unit) {
    mpfr_t a, b, c;
    mpfr_inits2(600, a, b, c, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_str(a, text.c_str(), 10, MPFR_RNDN);
    mpfr_set_str(b, centre, 10, MPFR_RNDN);
    mpfr_set_str(c, step, 10, MPFR_RNDN);
    mpfr_mul_d(c, c, pixels, MPFR_RNDN);
    mpfr_add(b, b, c, MPFR_RNDN);
    mpfr_sub(a, a, b, MPFR_RNDN);
    const double distance = std::fabs(mpfr_get_d(a, MPFR_RNDN)) / unit;
    mpfr_clears(a, b, c, static_cast<mpfr_ptr>(nullptr));
    return distance;
}

TEST(DeepCentreText, PixelTextsHoldThePointToASixteenthOfTheNewStep) {
    // 300 x 200 at 1e20: a step of 1/(200e20) = 5e-23.
    const auto view = View("-0.74364388703715870475", "0.13182590420531197049", "1e20", 300, 200);
    ASSERT_TRUE(view);
    for (const long double magnification : {1e20L, 4e20L, 3.7e22L}) {
        const auto texts = DeepPixelCentreTexts(*view, 37, 101, magnification);
        ASSERT_TRUE(texts) << static_cast<double>(magnification);
        EXPECT_LE(texts->Re.size(), RecordTextLength);
        EXPECT_LE(texts->Im.size(), RecordTextLength);
        const double newStep = static_cast<double>(1.0L / (200 * magnification));
        // Real part: centre + (37 - 150) steps; imaginary part: centre + (100 - 101) steps.
        EXPECT_LE(Distance(texts->Re, "-0.74364388703715870475", 37 - 150, "5e-23", newStep),
                  1.0 / 16);
        EXPECT_LE(Distance(texts->Im, "0.13182590420531197049", 100 - 101, "5e-23", newStep),
                  1.0 / 16);
    }
}

TEST(DeepCentreText, TheCentrePixelReadsBackToTheSameView) {
    // Texts of 31 characters at 1e25, 300 lines: a sixteenth of a step needs 29 decimals, 32
    // characters. The centre pixel gives the same centre again.
    const auto view =
        View("-0.7436438870371588707780645435", "0.1318259042053122928210973549", "1e25", 400, 300);
    ASSERT_TRUE(view);
    const auto texts = DeepPixelCentreTexts(*view, 200, 150, 1e25L);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->Re, "-0.7436438870371588707780645435");
    EXPECT_EQ(texts->Im, "0.1318259042053122928210973549");
    // And a view made from them maps every pixel where the first one does.
    const auto again = View(texts->Re.c_str(), texts->Im.c_str(), "1e25", 400, 300);
    ASSERT_TRUE(again);
    const auto corner = DeepPixelCentreTexts(*view, 0, 0, 1e25L);
    const auto cornerAgain = DeepPixelCentreTexts(*again, 0, 0, 1e25L);
    ASSERT_TRUE(corner && cornerAgain);
    EXPECT_EQ(corner->Re, cornerAgain->Re);
    EXPECT_EQ(corner->Im, cornerAgain->Im);
}

TEST(DeepCentreText, RefusesWhatARecordCannotHold) {
    const auto view =
        View("-0.7436438870371588707780645435", "0.1318259042053122928210973549", "1e26", 400, 300);
    ASSERT_TRUE(view);
    // A sixteenth of a step of 300 lines at 1e26 needs 30 decimals after "-0.": 33 characters.
    EXPECT_FALSE(DeepPixelCentreTexts(*view, 10, 10, 1e26L));
    EXPECT_TRUE(DeepPixelCentreTexts(*view, 10, 10, 1e25L));
    EXPECT_FALSE(DeepPixelCentreTexts(*view, 10, 10, 0.0L));
    EXPECT_FALSE(DeepPixelCentreTexts(*view, 10, 10, INFINITY));
    // Trailing zeros are left out, so a round centre stays short.
    const auto round = View("-1", "0.25", "1e20", 400, 300);
    ASSERT_TRUE(round);
    const auto texts = DeepPixelCentreTexts(*round, 200, 150, 1e20L);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->Re, "-1");
    EXPECT_EQ(texts->Im, "0.25");
}

} // namespace
