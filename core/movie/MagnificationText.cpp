// Magnifications written into a record's Magnific text so that the intake reads them back.
#include "core/movie/MagnificationText.h"

#include "core/engine/NumberText.h"

#include <charconv>

std::optional<double> MagnificationOfText(std::string_view text) {
    const RealParseResult parsed = ParseReal(text);
    if (!parsed.Ok) return std::nullopt;
    return static_cast<double>(parsed.Value);
}

std::string MagnificationText(double value) {
    // The intake reads into long double and then rounds to double, so a text that is shortest
    // for a double may land one step off after the double rounding: widen until it reads back.
    // 17 significant digits always identify a double; 21 leave no room for double rounding.
    // to_chars, unlike printf, writes "." whatever the locale.
    std::string text;
    for (int digits = 1; digits <= 21; ++digits) {
        char buffer[40];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long double>(value),
                          std::chars_format::general, digits);
        text.assign(buffer, written.ptr);
        const auto back = MagnificationOfText(text);
        if (back && *back == value) break;
    }
    return text;
}
