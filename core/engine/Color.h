// True colours as the program stores them: $00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>

using Color = std::uint32_t;

constexpr Color MakeColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr std::uint32_t RedOf(Color c) {
    return c & 0xFF;
}
constexpr std::uint32_t GreenOf(Color c) {
    return (c >> 8) & 0xFF;
}
constexpr std::uint32_t BlueOf(Color c) {
    return (c >> 16) & 0xFF;
}

inline constexpr Color White = 0xFFFFFF;
inline constexpr Color Black = 0x000000;
