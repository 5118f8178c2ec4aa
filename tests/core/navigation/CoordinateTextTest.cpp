// Tests of the 23-character coordinate text and of the text-to-number rule of the corner dialog.
#include "core/navigation/CoordinateText.h"

#include "core/engine/NumberText.h"

#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct TextCase {
    long double Value;
    std::string Text;
};

// Each text is 23 characters: a sign or blank, one digit, a point, 14 digits, "E", an exponent
// sign and four exponent digits.
void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE("expected \"" + c.Text + "\"");
        const std::string text = CoordinateText(c.Value);
        EXPECT_EQ(text, c.Text);
        EXPECT_EQ(text.size(), 23u);
    }
}

TEST(CoordinateTextTest, WritesTheScientificForm) {
    // Positive values get a leading blank in place of a sign, and negative zero is written like
    // zero.
    ExpectTexts({
        {4.0L, " 4.00000000000000E+0000"},
        {0.25L, " 2.50000000000000E-0001"},
        {-0.75L, "-7.50000000000000E-0001"},
        {0.0L, " 0.00000000000000E+0000"},
        {-0.0L, " 0.00000000000000E+0000"}, // negative zero is zero
        {1e100L, " 1.00000000000000E+0100"},
        {-123.456L, "-1.23456000000000E+0002"},
        {1.0L / 3.0L, " 3.33333333333333E-0001"},
        {2.0L / 3.0L, " 6.66666666666667E-0001"},
    });
}

TEST(CoordinateTextTest, RoundsHalfUpOnTheSixteenthDigit) {
    // These integers are exact in the extended type, so the ties are real ties. A negative tie
    // rounds its magnitude up as well.
    ExpectTexts({
        // Exact ties: a 16th digit of 5 rounds up (half-even would give ...344 here).
        {1234567890123445.0L, " 1.23456789012345E+0015"},
        {-1234567890123445.0L, "-1.23456789012345E+0015"},
        {12345678901234450.0L, " 1.23456789012345E+0016"},
        // Only the 16th digit counts: 4 followed by 9 rounds down.
        {12345678901234449.0L, " 1.23456789012344E+0016"},
        // A carry out of the first digit raises the exponent.
        {9999999999999995.0L, " 1.00000000000000E+0016"},
        {9999999999999994.0L, " 9.99999999999999E+0015"},
        {-0.99999999999999951L, "-1.00000000000000E+0000"},
    });
}

TEST(CoordinateTextTest, WritesTheWholeExtendedRange) {
    // Four exponent digits are needed because the extended range reaches about E+4932, and its
    // smallest denormal reaches E-4951.
    ExpectTexts({
        {std::numeric_limits<long double>::denorm_min(), " 3.64519953188247E-4951"},
        {LDBL_MIN, " 3.36210314311209E-4932"},
        {-LDBL_MAX, "-1.18973149535723E+4932"},
        // A denormal this small keeps only 35 bits, which its 15 digits show.
        {1e-4940L, " 9.99999999996053E-4941"},
    });
}

TEST(CoordinateTextTest, WritesNonNumbersRightAligned) {
    const long double infinity = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // A NaN loses its sign and an infinity keeps it, each padded with blanks on the left to 23
    // characters.
    ExpectTexts({
        {nan, "                    NAN"},
        {-nan, "                    NAN"},
        {infinity, "                    INF"},
        {-infinity, "                   -INF"},
    });
}

// Every written number reads back, leading blank included, to the value its text shows.
TEST(CoordinateTextTest, ReadsBackThroughTheNumberSyntax) {
    const std::vector<long double> values = {4.0L,
                                             -0.75L,
                                             0.0L,
                                             1.0L / 3.0L,
                                             -2.0L / 7.0L,
                                             1e-300L,
                                             123456789.123456789L,
                                             std::numeric_limits<long double>::denorm_min(),
                                             LDBL_MIN,
                                             LDBL_MAX,
                                             -LDBL_MAX,
                                             std::nextafterl(1.0L, 2.0L)};
    for (long double value : values) {
        const std::string text = CoordinateText(value);
        SCOPED_TRACE("text \"" + text + "\"");
        // Formatting the parsed value again must give the same text, so the text is a fixed point
        // of the round trip.
        const RealParseResult result = ParseReal(text);
        ASSERT_TRUE(result.Ok);
        EXPECT_EQ(CoordinateText(result.Value), text);
        // 5e-15 is half a unit in the 15th significant digit. Zero has no relative error, and
        // denormals keep too few bits to meet it.
        if (value != 0.0L && std::fpclassify(value) == FP_NORMAL) {
            EXPECT_LE(fabsl(result.Value - value), fabsl(value) * 5e-15L);
        }
    }
}

TEST(CoordinateTextTest, IgnoresTheUserLocale) {
    std::string text;
    {
        // The locale object sets a decimal-comma locale only while it lives; if none is installed,
        // the test is skipped.
        const DecimalCommaLocale locale;
        if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma installed";
        text = CoordinateText(-0.75L);
    }
    EXPECT_EQ(text, "-7.50000000000000E-0001");
}

TEST(TextToNumberTest, ReadsANumberOrZero) {
    struct Case {
        std::string Text;
        long double Value;
    };
    // Any text that is not a whole number reads as 0. "1e4933" is above the largest extended
    // value, about 1.19e4932, so it gives 0 rather than infinity.
    const std::vector<Case> cases = {
        {"  1.5", 1.5L},
        {"-2e3", -2000.0L},
        {"-7.50000000000000E-0001", -0.75L},
        {" 1.25000000000000E+0000", 1.25L},
        {"1.5 ", 0.0L}, // trailing blanks make the text invalid
        {"abc", 0.0L},
        {"", 0.0L},
        {"1e", 0.0L},
        {"1e4999", 0.0L},
        {"1e4933", 0.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.Text + "\"");
        EXPECT_EQ(TextToNumber(c.Text), c.Value);
    }
}

} // namespace
