// Tests of the parameter-text reading: syntax, failure positions, correct rounding, integers.
#include "core/engine/NumberText.h"

#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

struct RealCase {
    std::string Text;
    bool Ok;
    int Position;      // expected ErrorPosition (0 when Ok)
    long double Value; // expected value (0 on failure)
};

void ExpectCases(const std::vector<RealCase>& cases) {
    for (const RealCase& c : cases) {
        SCOPED_TRACE("text \"" + c.Text + "\"");
        const RealParseResult result = ParseReal(c.Text);
        EXPECT_EQ(result.Ok, c.Ok);
        EXPECT_EQ(result.ErrorPosition, c.Position);
        EXPECT_EQ(result.Value, c.Value);
    }
}

TEST(ParseRealTest, AcceptsTheNumberSyntax) {
    ExpectCases({
        {"0", true, 0, 0.0L},
        {"42", true, 0, 42.0L},
        {" -0.75", true, 0, -0.75L},
        {"   +12", true, 0, 12.0L},
        {"0.25", true, 0, 0.25L},
        {"5.", true, 0, 5.0L},
        {".5", true, 0, 0.5L},
        {"-.5", true, 0, -0.5L},
        {".", true, 0, 0.0L},
        {"-.", true, 0, 0.0L},
        {".e5", true, 0, 0.0L},
        {"1E3", true, 0, 1000.0L},
        {"1e+3", true, 0, 1000.0L},
        {"2.5e-1", true, 0, 0.25L},
        {"0000.5", true, 0, 0.5L},
        {"1e0000000000000000000000000005", true, 0, 100000.0L},
        {"0.1", true, 0, 0.1L},
        {" 4.00000000000000E+0000", true, 0, 4.0L},
        {"-7.50000000000000E-0001", true, 0, -0.75L},
    });
}

TEST(ParseRealTest, ReportsWhereReadingStopped) {
    ExpectCases({
        {"12a", false, 3, 0.0L},      // the first character that is not part of a number
        {"", false, 1, 0.0L},         // empty
        {"   ", false, 1, 0.0L},      // blank
        {"1e", false, 3, 0.0L},       // exponent digits missing: length + 1
        {"1e+", false, 4, 0.0L},      //
        {"-", false, 2, 0.0L},        // digits missing after the sign
        {"  -", false, 4, 0.0L},      // the same after blanks
        {"1 ", false, 2, 0.0L},       // a trailing blank may not follow
        {"1.5.3", false, 4, 0.0L},    // a second point
        {"+e5", false, 2, 0.0L},      // neither digit nor point before the exponent
        {"e5", false, 1, 0.0L},       //
        {"  x", false, 3, 0.0L},      // positions count the leading blanks
        {"1ex", false, 3, 0.0L},      //
        {"1e5.0", false, 4, 0.0L},    // no fraction in the exponent
        {"--1", false, 2, 0.0L},      //
        {"1,5", false, 2, 0.0L},      // a decimal comma is not a point
        {"\t1", false, 1, 0.0L},      // only spaces are blanks
        {"0x10", false, 2, 0.0L},     // no hexadecimal
        {"inf", false, 1, 0.0L},      // no words
        {"nan", false, 1, 0.0L},      //
        {"1e99999x", false, 8, 0.0L}, // a syntax fault wins over the range
    });
}

TEST(ParseRealTest, ExponentRangeAndOverflowFailJustAfterTheNumber) {
    ExpectCases({
        {"1e4999", false, 7, 0.0L},
        {"1e-4999", false, 8, 0.0L},
        {"0e4999", false, 7, 0.0L}, // the exponent alone is out of range
        {"1e99999999999999999999999", false, 26, 0.0L},
        {"1e4933", false, 7, 0.0L},     // beyond the largest extended value
        {"-1.2e4932", false, 10, 0.0L}, //
        {" 0.00001e4938", false, 14, 0.0L},
        {"1e-4998", true, 0, 0.0L}, // underflow to zero is not a failure
        {"1e4998", false, 7, 0.0L},
        {"0e4998", true, 0, 0.0L},
        {"0.0000000001e4941", true, 0, 1e4931L},
        {"1.18973149535723176502e4932", true, 0, LDBL_MAX},
    });
}

TEST(ParseRealTest, RoundsCorrectlyToExtended) {
    const long double ulpAtOne = ldexpl(1.0L, -63);
    ExpectCases({
        // 1 + 2^-64, halfway between 1 and the next value: ties go to the even one, 1.
        {"1.0000000000000000000542101086242752217003726400434970855712890625", true, 0, 1.0L},
        // The same plus a far-away 1: above halfway, so up.
        {"1.00000000000000000005421010862427522170037264004349708557128906250000000001", true, 0,
         1.0L + ulpAtOne},
        // 1 + 3 * 2^-64, halfway between two values: ties go to the even one, above.
        {"1.0000000000000000001626303258728256651011179201304912567138671875", true, 0,
         1.0L + 2 * ulpAtOne},
        // A 40-digit mantissa.
        {"3.141592653589793238462643383279502884197", true, 0,
         3.141592653589793238462643383279502884197L},
        {"-2.718281828459045235360287471352662497757e-1234", true, 0,
         -2.718281828459045235360287471352662497757e-1234L},
        // Values that a double could not hold.
        {"1e-4940", true, 0, 1e-4940L},
        {"1e4931", true, 0, 1e4931L},
        {"3.64519953188247460253e-4951", true, 0, std::numeric_limits<long double>::denorm_min()},
    });
}

TEST(ParseRealTest, UnderflowGivesADenormal) {
    const RealParseResult result = ParseReal("1e-4940");
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(std::fpclassify(result.Value), FP_SUBNORMAL);
    EXPECT_GT(result.Value, 0.0L);
}

// Exact decimal expansions of values around a denormal, with enough places for quarter steps
// of the smallest denormal (2^-16445 ends at the 16445th place).
std::string ExactPlaces(long double value) {
    std::string text(20000, '\0');
    text.resize(
        static_cast<std::size_t>(std::snprintf(text.data(), text.size(), "%.16447Lf", value)));
    return text;
}

std::string Divided(std::string text, int divisor) {
    int rest = 0;
    for (char& c : text) {
        if (c == '.') continue;
        const int partial = rest * 10 + (c - '0');
        c = static_cast<char>('0' + partial / divisor);
        rest = partial % divisor;
    }
    EXPECT_EQ(rest, 0);
    return text;
}

std::string Sum(std::string a, const std::string& b) {
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') continue;
        const int digit = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    return a;
}

// Texts of 16,449 characters whose exact values lie a quarter or a half step above the even
// denormal 2^62 * 2^-16445; a three-quarter step once came out as a tie.
TEST(ParseRealTest, RoundsLongExactDenormalTexts) {
    const long double step = std::numeric_limits<long double>::denorm_min();
    const long double below = ldexpl(step, 62);
    const long double above = nextafterl(below, 1.0L);
    const std::string base = ExactPlaces(below);

    const std::string quarter = Sum(base, Divided(ExactPlaces(step), 4));
    const std::string half = Sum(base, Divided(ExactPlaces(step), 2));
    const std::string threeQuarters = Sum(base, Divided(ExactPlaces(3 * step), 4));
    ASSERT_EQ(threeQuarters.size(), 16449u);
    ExpectCases({
        {quarter, true, 0, below},
        {half, true, 0, below},         // a tie goes to the even neighbour
        {half + "000", true, 0, below}, // trailing zeros keep it a tie
        {threeQuarters, true, 0, above},
        {threeQuarters + "000", true, 0, above},
    });
}

// The application may run under a locale whose decimal separator is a comma; the parameter
// texts always use ".".
TEST(ParseRealTest, IgnoresTheUserLocale) {
    RealParseResult point, comma;
    {
        const DecimalCommaLocale locale;
        if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma installed";
        point = ParseReal("0.75");
        comma = ParseReal("0,75");
    }
    EXPECT_TRUE(point.Ok);
    EXPECT_EQ(point.Value, 0.75L);
    EXPECT_FALSE(comma.Ok);
    EXPECT_EQ(comma.ErrorPosition, 2);
}

TEST(ParseIntegerTest, AcceptsOnlyDecimal32BitIntegers) {
    struct Case {
        std::string Text;
        std::optional<std::int32_t> Value;
    };
    const std::vector<Case> cases = {
        {"100", 100},
        {" 100", 100},
        {"+100", 100},
        {"-5", -5},
        {"0100", 100},
        {"0", 0},
        {"00000000000000000000042", 42},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"100.5", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.Text + "\"");
        EXPECT_EQ(ParseInteger(c.Text), c.Value);
    }
}

TEST(ParseIntegerTest, MessageNamesTheText) {
    EXPECT_EQ(NotAnIntegerMessage("100.5"), "'100.5' is not a valid integer value");
    EXPECT_EQ(NotAnIntegerMessage(""), "'' is not a valid integer value");
}

} // namespace
