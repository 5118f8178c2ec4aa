// How long a BMP file must be to hold all its pixels, told from its headers: a picture cut
// short would otherwise be shown (and saved again) with whatever memory followed its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The headers' bytes a check needs: the file header and the start of the picture header.
inline constexpr std::size_t BitmapHeaderBytes = 34;

// The least size of a BMP file whose pixels are stored row by row uncompressed, from its
// first bytes; nothing when the bytes are not such a file's start (not a BMP, run-length or
// embedded compression, too few bytes), for which the size says nothing.
std::optional<std::uint64_t> BitmapFileSizeNeeded(std::span<const std::uint8_t> header);
