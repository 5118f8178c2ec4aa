// Windows-1252 both ways, by its table of 0x80..0x9F.
#include "core/record/Windows1252.h"

#include <array>
#include <cstdint>

namespace {

// The characters of bytes 0x80..0x9F; an undefined byte keeps its own number.
constexpr std::array<char16_t, 32> HighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Code points below 0x80 and in 0xA0..0xFF are their own byte. Any other character is searched for
// in the table, so an undefined byte's control character maps back to that byte. A character not
// found there becomes '?'.
char ByteFor(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t n = 0; n < HighControls.size(); ++n)
        if (HighControls[n] == c) return static_cast<char>(0x80 + n);
    return '?';
}

} // namespace

std::u16string DecodeWindows1252(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<std::uint8_t>(byte);
        // Only bytes 0x80..0x9F go through the table; every other byte equals its code point.
        text.push_back(b >= 0x80 && b <= 0x9F ? HighControls[b - 0x80u] : char16_t{b});
    }
    return text;
}

std::string EncodeWindows1252(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A well-formed pair is one character the code page cannot hold, so it becomes a single
        // '?' and its low half is skipped. A lone surrogate reaches ByteFor and also becomes '?'.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            bytes.push_back('?');
            ++i;
            continue;
        }
        bytes.push_back(ByteFor(text[i]));
    }
    return bytes;
}
