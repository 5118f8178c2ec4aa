// The limits the program holds its values to, named once for the core, the renderer and the
// windows.
#pragma once

#include <cstddef>
#include <cstdint>

// The iteration limit N that Start accepts; larger and smaller texts are brought into range.
inline constexpr std::int32_t SmallestIterLimit = 20;
inline constexpr std::int32_t LargestIterLimit = 64000;

// The palette has at most this many colours: L = min(N, LargestColorCount), and L is also the
// interior colour's index.
inline constexpr std::int32_t LargestColorCount = 16000;

// The palette table holds this many entries beyond ColorCount (entries 0..ColorCount are the
// palette's).
inline constexpr std::size_t PaletteSpareEntries = 100;

// The picture sides Start accepts, in pixels; larger and smaller texts are brought into range.
inline constexpr std::int32_t SmallestImageSide = 20;
inline constexpr std::int32_t LargestImageSide = 20000;

// The main window's picture never gets a side below this, whatever it is asked for. Start never
// asks for less than SmallestImageSide; the lower floor only guards other callers.
inline constexpr std::int32_t SmallestBitmapSide = 10;

// Times of day are kept as fractions of a day.
inline constexpr double SecondsPerDay = 86400.0;
