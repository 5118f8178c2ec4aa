// Numbers as the zoom commands and the corner dialog write and read them.
#include "core/navigation/CoordinateText.h"

#include "core/engine/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t TextWidth = 23;
constexpr int SignificantDigits = 15;

// The decimal digits and the exponent of a value as printf writes them in "%e" form.
struct Decimal {
    std::string Digits; // the first digit before the point, then the rest; no point
    int Exponent = 0;
};

// |value| in decimal with `precision` digits after the first one, correctly rounded by glibc.
// Only the digits and the exponent are read, so the locale's decimal point does not matter.
Decimal DecimalDigits(long double magnitude, int precision) {
    std::string buffer(static_cast<std::size_t>(precision) + 32, '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*Le", precision, magnitude);
    buffer.resize(static_cast<std::size_t>(length));
    const std::size_t exponentAt = buffer.find('e');

    Decimal decimal;
    for (std::size_t i = 0; i < exponentAt; ++i)
        if (buffer[i] >= '0' && buffer[i] <= '9') decimal.Digits += buffer[i];
    decimal.Exponent = std::atoi(buffer.c_str() + exponentAt + 1);
    return decimal;
}

// Digits after the first one that show an 80-bit value exactly: the longest exact expansions
// (values near the bottom of the normal range) have about 11,500 significant digits.
constexpr int ExactPrecision = 11600;
// Enough digits to decide the 16th-digit rule in all but near-tie cases.
constexpr int ShortPrecision = 39;

// The value's exact digits from the 16th on start with 5 (or more): the 15-digit mantissa
// rounds up. A correctly rounded print can turn an exact tail of 4999… into 5000…, so only a
// printed tail of exactly 5 followed by zeros needs the exact expansion to decide.
bool RoundsUp(long double magnitude, const Decimal& shortDigits) {
    const std::string tail = shortDigits.Digits.substr(SignificantDigits);
    if (tail[0] != '5' || tail.find_first_not_of('0', 1) != std::string::npos)
        return tail[0] >= '5';
    const Decimal exact = DecimalDigits(magnitude, ExactPrecision);
    return exact.Digits[SignificantDigits] >= '5';
}

std::string RightAligned(const std::string& text) {
    return std::string(TextWidth - text.size(), ' ') + text;
}

} // namespace

std::string CoordinateText(long double value) {
    if (std::isnan(value)) return RightAligned("NAN");
    if (std::isinf(value)) return RightAligned(value < 0 ? "-INF" : "INF");

    const long double magnitude = fabsl(value);
    Decimal decimal = DecimalDigits(magnitude, ShortPrecision);
    std::string mantissa = decimal.Digits.substr(0, SignificantDigits);
    int exponent = decimal.Exponent;
    if (RoundsUp(magnitude, decimal)) {
        int i = SignificantDigits - 1;
        while (i >= 0 && mantissa[i] == '9')
            mantissa[i--] = '0';
        if (i >= 0) {
            ++mantissa[i];
        } else {
            mantissa[0] = '1'; // 9.99…9 became 10.00…0
            ++exponent;
        }
    }

    std::string text;
    text += value < 0 ? '-' : ' '; // negative zero is written as zero
    text += mantissa[0];
    text += '.';
    text += mantissa.substr(1);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    text += std::string(4 - exponentDigits.size(), '0') + exponentDigits;
    return text;
}

long double TextToNumber(std::string_view text) {
    const RealParseResult result = ParseReal(text);
    return result.Ok ? result.Value : 0.0L;
}
