// Drawing a record at another size, the view kept.
#include "cli/PictureSize.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

// Reads one side as an int within the intake's side limits. It gives nothing for an empty text,
// any non-digit, a number too large for int, or an out-of-range value.
std::optional<int> ReadSide(std::string_view text) {
    // Plain digits only: from_chars would take a sign.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    if (value < SmallestImageSide || value > LargestImageSide) return std::nullopt;
    return value;
}

} // namespace

std::optional<ImageSize> ParseImageSize(std::string_view text) {
    // The first x or X splits the text. A second one falls in the height part, where the digit
    // check refuses it, so "10x20x30" gives nothing.
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = ReadSide(text.substr(0, cross));
    const auto height = ReadSide(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return ImageSize{*width, *height};
}

ImageSize FitIntoSquare(ImageSize picture, int side) {
    const bool wide = picture.Width >= picture.Height;
    // The sides are widened to 64 bits so that 2 * shorter * side cannot overflow int. For
    // example, 1024 x 768 into 200 gives (307200 + 1024) / 2048 = 150, so 200 x 150. A square
    // picture counts as wide and becomes side x side.
    const std::int64_t longer = wide ? picture.Width : picture.Height;
    const std::int64_t shorter = wide ? picture.Height : picture.Width;
    // Rounded to the nearest whole pixel, halves up, in integers.
    const int scaled = static_cast<int>((2 * shorter * side + longer) / (2 * longer));
    // A very thin picture can round its short side below the minimum, so the side is raised to
    // SmallestImageSide.
    const int shortSide = std::max(scaled, SmallestImageSide);
    return wide ? ImageSize{side, shortSide} : ImageSize{shortSide, side};
}

FractalRecord WithImageSize(FractalRecord record, ImageSize size) {
    record.Width = std::to_string(size.Width);
    record.Height = std::to_string(size.Height);
    return record;
}
