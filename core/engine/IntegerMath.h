// Conversions to integers and integer division as the engine defines them: explicit, so that
// no out-of-range C++ conversion (undefined behaviour) is ever made.
#pragma once

#include <cstdint>
#include <limits>

// What every conversion gives for a value outside the signed 32-bit range, and for a NaN.
inline constexpr std::int32_t OutOfRangeInteger = std::numeric_limits<std::int32_t>::min();

// Cuts toward zero.
std::int32_t Trunc(long double value);
// Rounds to nearest, halves to even.
std::int32_t Round(long double value);
// Truncating division and its remainder (which takes the dividend's sign). divisor != 0.
std::int32_t Div(std::int32_t dividend, std::int32_t divisor);
std::int32_t Mod(std::int32_t dividend, std::int32_t divisor);
