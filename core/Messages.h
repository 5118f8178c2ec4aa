// The program's own message texts that more than one place shows, written once.
#pragma once

#include <string_view>

// Start: the palette table cannot be had.
inline constexpr std::string_view PaletteMemoryMessage =
    "Not enough memory. Try with a lesser Iteractions value.";
// Start: the palette name is none of the known ones; the drawing goes on with "Standard".
inline constexpr std::string_view UnknownPaletteMessage =
    "Color type not identificated. I'll use Standard colors.";
// Storing a fractal: the next list entry cannot be had.
inline constexpr std::string_view StoreMemoryMessage = "Not enough memory to store this fractal";
