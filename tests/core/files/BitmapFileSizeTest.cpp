// The size a BMP needs for its pixels: whole files fit exactly, cut ones fall short, and
// headers that say nothing about it give nothing.
#include "core/files/BitmapFileSize.h"
#include "core/engine/ImageBuffer.h"
#include "core/files/ImageWriter.h"
#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

namespace {

using namespace files_on_disk;
using BitmapFileSizeOnDisk = FilesOnDisk;

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A 40-byte picture header for width x height at bits per pixel, pixels at offset 54.
Bytes Header(std::int32_t width, std::int32_t height, std::uint16_t bits,
             std::uint32_t compression = 0) {
    Bytes bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = static_cast<std::uint8_t>(bits);
    Put32(bytes, 30, compression);
    return bytes;
}

Bytes FirstBytes(Bytes bytes, std::size_t count) {
    bytes.resize(count);
    return bytes;
}

TEST_F(BitmapFileSizeOnDisk, TheProgramsOwnPicturesAreExactlyAsLongAsTheyNeed) {
    for (const auto& [width, height] : {std::pair{64, 48}, {7, 3}, {1, 1}}) {
        ImageBuffer image;
        ASSERT_TRUE(image.Resize(width, height));
        ASSERT_TRUE(WriteImageFile(image, dir / "p.bmp").Written());
        const Bytes bytes = ReadRaw(dir / "p.bmp");
        EXPECT_EQ(BitmapFileSizeNeeded(bytes), bytes.size()) << width << " x " << height;
    }
}

TEST(BitmapFileSize, RowsArePaddedAndEitherRowOrderCounts) {
    const struct {
        Bytes HeaderBytes;
        std::optional<std::uint64_t> Needed;
    } cases[] = {
        {Header(7, 3, 24), 54 + 24 * 3},      // 21 bytes a row, padded to 24
        {Header(7, -3, 24), 54 + 24 * 3},     // top row first
        {Header(33, 2, 1), 54 + 8 * 2},       // 33 bits: two words
        {Header(10, 10, 32, 3), 54 + 400},    // bit fields: plain rows too
        {Header(10, 10, 8, 1), std::nullopt}, // run-length: the size says nothing
        {Header(0x7fffffff, 0x7fffffff, 32), 54 + std::uint64_t{0x7fffffff} * 4 * 0x7fffffff},
        {Bytes(54, 0), std::nullopt},                                        // not a BMP
        {FirstBytes(Header(7, 3, 24), BitmapHeaderBytes - 1), std::nullopt}, // too few
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(BitmapFileSizeNeeded(cases[i].HeaderBytes), cases[i].Needed) << i;

    // The oldest header: 12 bytes, 16-bit sizes.
    Bytes core(26, 0);
    core[0] = 'B';
    core[1] = 'M';
    Put32(core, 10, 26);
    Put32(core, 14, 12);
    core[18] = 5; // width
    core[20] = 4; // height
    core[24] = 24;
    core.resize(BitmapHeaderBytes, 0);
    EXPECT_EQ(BitmapFileSizeNeeded(core), 26 + 16 * 4);
}

} // namespace
