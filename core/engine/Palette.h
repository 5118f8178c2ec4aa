// The 19 palettes: each a fixed rule of the table size, computed once per drawing.
#pragma once

#include "core/engine/Color.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The palette names in their defined order (the order the name is matched in).
const std::array<std::string_view, 19>& PaletteNames();

// Fills table[0..colorCount] (the table needs at least colorCount + 1 entries; entries above are
// left alone) with the palette called name, for 20 <= colorCount <= LargestColorCount. The name
// must match exactly, letter case included. Returns false for an unknown name, and then builds
// "Standard".
bool MakePalette(std::string_view name, std::int32_t colorCount, std::span<Color> table);
