// Magnification texts read back by the intake as exactly the value they were written for.
#include "core/movie/MagnificationText.h"

#include "core/record/FractalRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(MagnificationText, ReadsBackExactlyWithinTheField) {
    // The neighbours of 0.1 and of 1e300 need full precision to read back; 5e-324 * 1e10 is a
    // denormal, and ldexp(1.0, 1000) is a large power of two.
    const double values[] = {0.4,
                             1e12,
                             std::ldexp(1e12, -42),
                             std::ldexp(0.4, 30),
                             std::nextafter(0.1, 1.0),
                             std::nextafter(1e300, 0.0),
                             5e-324 * 1e10,
                             1.0 / 3.0,
                             123456789.123456789,
                             std::ldexp(1.0, 1000)};
    for (double value : values) {
        const std::string text = MagnificationText(value);
        // Even the longest of these texts fits in the record's magnification field.
        EXPECT_LE(text.size(), decltype(FractalRecord::Magnific)::capacity) << text;
        const auto back = MagnificationOfText(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, value) << text;
    }
}

TEST(MagnificationText, IsTheShortestThatReadsBack) {
    EXPECT_EQ(MagnificationText(0.4), "0.4");
    // Large values take the exponent form, and 2.0 drops its ".0".
    EXPECT_EQ(MagnificationText(1e12), "1e+12");
    EXPECT_EQ(MagnificationText(2.0), "2");
}

TEST(MagnificationText, TextsTheIntakeRefusesGiveNothing) {
    // A trailing blank, a comma and an exponent without digits are all refused, while leading
    // blanks are accepted.
    for (const char* text : {"", "abc", "1,5", "0.4 ", "1e"})
        EXPECT_FALSE(MagnificationOfText(text)) << text;
    EXPECT_EQ(MagnificationOfText("  2.5"), 2.5);
}

} // namespace
