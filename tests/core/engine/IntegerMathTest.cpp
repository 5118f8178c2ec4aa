// Integer conversions and division with the engine's out-of-range rule.
#include "core/engine/IntegerMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ConversionCase {
    long double value;
    std::int32_t trunc;
    std::int32_t round;
};

TEST(IntegerMath, TruncCutsTowardZeroAndRoundGoesHalfToEven) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. Truncation
    // cuts toward zero, so -3.7 gives -3.
    const ConversionCase cases[] = {
        {0.0L, 0, 0},
        {2.5L, 2, 2},
        {3.5L, 3, 4},
        {-2.5L, -2, -2},
        {-3.7L, -3, -4},
        {127.5L, 127, 128},
        {8.5L, 8, 8},
        {0.49999999999999999995L, 0, 0},
        {2147483647.4L, 2147483647, 2147483647},
        // Rounds to 2^31, which no longer fits, while truncation still does.
        {2147483647.5L, 2147483647, OutOfRangeInteger},
        {-2147483648.0L, OutOfRangeInteger, OutOfRangeInteger},
        {-2147483648.4L, OutOfRangeInteger, OutOfRangeInteger},
        {-2147483648.6L, OutOfRangeInteger, OutOfRangeInteger},
        {2147483648.0L, OutOfRangeInteger, OutOfRangeInteger},
        {1e30L, OutOfRangeInteger, OutOfRangeInteger},
        {inf, OutOfRangeInteger, OutOfRangeInteger},
        {-inf, OutOfRangeInteger, OutOfRangeInteger},
        {nan, OutOfRangeInteger, OutOfRangeInteger},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trunc(c.value), c.trunc) << static_cast<double>(c.value);
        EXPECT_EQ(Round(c.value), c.round) << static_cast<double>(c.value);
    }
}

TEST(IntegerMath, DivAndModTruncateAndTheRemainderKeepsTheDividendSign) {
    // Division truncates toward zero, so -7 / 2 gives -3. The remainder takes the dividend's sign:
    // -7 mod 2 is -1, and 7 mod -2 is 1.
    EXPECT_EQ(Div(7, 2), 3);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Mod(-7, 2), -1);
    EXPECT_EQ(Mod(7, -2), 1);
    // OutOfRangeInteger is also taken as an ordinary dividend. Dividing it by -1 gives
    // OutOfRangeInteger back.
    EXPECT_EQ(Mod(OutOfRangeInteger, 100), -48);
    EXPECT_EQ(Mod(OutOfRangeInteger, -1), 0);
    EXPECT_EQ(Div(OutOfRangeInteger, -1), OutOfRangeInteger);
}

} // namespace
