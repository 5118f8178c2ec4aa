// Reading the parameter texts: the real-number syntax with its failure position, and the
// integer conversion of the iteration limit and the image size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RealParseResult {
    bool Ok = false;
    long double Value = 0.0L; // the correctly rounded extended value; 0 on failure
    int ErrorPosition = 0;    // 1-based position where reading stopped; 0 when Ok
};

// Leading blanks, an optional sign, digits with an optional "." and fraction, an optional
// exponent ("E"/"e", optional sign, digits, -4998..4998); nothing may follow.
RealParseResult ParseReal(std::string_view text);

// A 32-bit decimal integer after optional leading blanks and an optional sign; nothing else.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// "'<text>' is not a valid integer value"
std::string NotAnIntegerMessage(std::string_view text);
