// Numbers as the zoom commands and the corner dialog write and read them.
#pragma once

#include <string>
#include <string_view>

// The 23-character scientific text: a sign position (blank or "-"), one digit, ".", 14 digits,
// "E", the exponent's sign and four exponent digits; 15 significant digits. "NAN", "INF" and
// "-INF" are right-aligned in 23 characters.
std::string CoordinateText(long double value);

// Leading blanks, then the whole rest must be one real number; anything else (trailing blanks
// included) reads as 0.
long double TextToNumber(std::string_view text);
