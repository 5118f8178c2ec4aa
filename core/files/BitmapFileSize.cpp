// The size a BMP file needs for its pixels.
#include "core/files/BitmapFileSize.h"

namespace {

std::uint32_t Little16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}

std::uint32_t Little32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Little16(bytes, at) | Little16(bytes, at + 2) << 16;
}

// Compressions whose pixels are plain rows: none, and the ones that only say where the colour
// bits lie.
constexpr std::uint32_t NoCompression = 0;
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t AlphaBitFields = 6;

} // namespace

std::optional<std::uint64_t> BitmapFileSizeNeeded(std::span<const std::uint8_t> header) {
    if (header.size() < BitmapHeaderBytes || header[0] != 'B' || header[1] != 'M')
        return std::nullopt;
    const std::uint64_t pixelsAt = Little32(header, 10);
    const std::uint32_t infoSize = Little32(header, 14);
    std::uint64_t width = 0, height = 0, bitsPerPixel = 0;
    if (infoSize == 12) { // the oldest header: 16-bit sizes, never compressed
        width = Little16(header, 18);
        height = Little16(header, 20);
        bitsPerPixel = Little16(header, 24);
    } else if (infoSize >= 40) {
        const auto signedWidth = static_cast<std::int32_t>(Little32(header, 18));
        const auto signedHeight = static_cast<std::int32_t>(Little32(header, 22));
        const std::uint32_t compression = Little32(header, 30);
        if (compression != NoCompression && compression != BitFields &&
            compression != AlphaBitFields)
            return std::nullopt;
        // A negative height stores the rows top first; the count is the same.
        width = signedWidth < 0 ? 0 : static_cast<std::uint64_t>(signedWidth);
        height = static_cast<std::uint64_t>(signedHeight < 0 ? -std::int64_t{signedHeight}
                                                             : std::int64_t{signedHeight});
        bitsPerPixel = Little16(header, 28);
    } else {
        return std::nullopt;
    }
    // Rows are padded to whole 32-bit words. Each factor is below 2^32, so the row size fits;
    // a product past 64 bits is more than any file holds.
    const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    std::uint64_t pixelBytes = 0, needed = 0;
    if (__builtin_mul_overflow(rowBytes, height, &pixelBytes) ||
        __builtin_add_overflow(pixelsAt, pixelBytes, &needed))
        return UINT64_MAX;
    return needed;
}
