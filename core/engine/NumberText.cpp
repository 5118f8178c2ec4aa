// Reading the parameter texts: the real-number syntax with its failure position, and the
// integer conversion of the iteration limit and the image size.
#include "core/engine/NumberText.h"

#include <cmath>
#include <limits>
#include <locale.h>
#include <stdlib.h>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64, "80-bit extended expected");

namespace {

constexpr int MaxExponent = 4998;
// The exponent accumulator stops growing here, so any number of digits cannot overflow it.
constexpr int SaturatedExponent = MaxExponent + 1;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The "C" numeric conventions, whatever locale the application has set: the decimal point of
// the parameter texts is always ".".
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Every 80-bit value, and every halfway point between two neighbours, is a multiple of
// 2^-16446, whose decimal expansion ends by this decimal place.
constexpr long long FinestGridPlaces = 16446;

// The checked number, correctly rounded to extended precision; infinity when it is too large.
long double ToExtended(bool negative, std::string_view integerDigits,
                       std::string_view fractionDigits, int exponent) {
    // Trailing zeros of the fraction change nothing; dropping them leaves its last digit nonzero.
    while (!fractionDigits.empty() && fractionDigits.back() == '0')
        fractionDigits.remove_suffix(1);

    std::string clean = negative ? "-" : "";
    clean += integerDigits.empty() ? std::string_view("0") : integerDigits;
    clean += '.';
    clean += fractionDigits;
    // glibc's strtold (2.36) misrounds some exact values whose last digit lies beyond that
    // place, e.g. (4n + 3) * 2^-16447 for a denormal n >= 2^62, as if they were halfway. Such a
    // number lies strictly between two multiples of 2^-16446, and one more nonzero digit at its
    // end keeps it there, so the rounding is unchanged; with it, strtold rounds correctly.
    if (static_cast<long long>(fractionDigits.size()) - exponent > FinestGridPlaces) clean += '1';
    clean += 'e';
    clean += std::to_string(exponent);
    // Otherwise strtold rounds correctly for any number of digits: underflow gives the rounded
    // tiny value or zero, overflow gives infinity.
    return strtold_l(clean.c_str(), nullptr, CLocale());
}

RealParseResult Failure(std::size_t position) {
    RealParseResult result;
    result.ErrorPosition = static_cast<int>(position);
    return result;
}

} // namespace

RealParseResult ParseReal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size()) return Failure(1); // empty or blank: nothing at all to read

    // 1-based position of the character at index i; past the end when the text ended too early.
    auto failHere = [&] { return Failure(i + 1); };

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t integerStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const std::string_view integerDigits = text.substr(integerStart, i - integerStart);

    bool hasPoint = false;
    std::string_view fractionDigits;
    if (i < text.size() && text[i] == '.') {
        hasPoint = true;
        const std::size_t fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        fractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    if (integerDigits.empty() && fractionDigits.empty() && !hasPoint) return failHere();

    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == text.size() || !IsDigit(text[i])) return failHere();
        while (i < text.size() && IsDigit(text[i])) {
            if (exponent < SaturatedExponent) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return failHere();

    // The text has been read to its end, so a number out of range is reported just after it.
    const std::size_t afterNumber = text.size() + 1;
    if (exponent < -MaxExponent || exponent > MaxExponent) return Failure(afterNumber);

    // Underflow to a tiny value or zero is accepted; overflow is not.
    const long double value = ToExtended(negative, integerDigits, fractionDigits, exponent);
    if (std::isinf(value)) return Failure(afterNumber);

    RealParseResult result;
    result.Ok = true;
    result.Value = value;
    return result;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;

    // Magnitudes beyond 2^31 are already out of range; stop growing there.
    constexpr std::int64_t Limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > Limit) magnitude = Limit + 1;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string NotAnIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    return message;
}
