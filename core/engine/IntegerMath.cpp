// Integer conversions with the x87's out-of-range rule.
#include "core/engine/IntegerMath.h"

#include <cmath>

namespace {
// A rounded or truncated value that fits the signed 32-bit range, or the out-of-range result.
std::int32_t Checked(long double integral) {
    if (integral >= -2147483648.0L && integral <= 2147483647.0L)
        return static_cast<std::int32_t>(integral);
    return OutOfRangeInteger; // also NaN, which fails both comparisons
}
} // namespace

std::int32_t Trunc(long double value) {
    return Checked(truncl(value));
}

std::int32_t Round(long double value) {
    return Checked(roundevenl(value));
}

std::int32_t Div(std::int32_t dividend, std::int32_t divisor) {
    // INT32_MIN / -1 does not fit: it wraps instead of trapping.
    if (divisor == -1) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(dividend));
    return dividend / divisor;
}

std::int32_t Mod(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == -1) return 0;
    return dividend % divisor;
}
