// A folder of a zoom movie's exactly drawn pictures.
#include "core/movie/KeyframeFolder.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// FNV-1a over the record's bytes, without the fields that do not change the picture: the
// name, comments, picture file, run state and drawing time change when the fractal is only
// renamed or drawn again, and its keyframes stay good.
std::uint64_t RecordHash(FractalRecord record) {
    record.Signature = "";
    record.ImageFile = "";
    record.Name = "";
    record.Comments = "";
    record.Time = "";
    record.RunState = 0;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint8_t byte : record.ToBytes()) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

} // namespace

std::string KeyframeFileName(const ZoomMoviePlan& plan, std::size_t picture) {
    char name[48];
    std::snprintf(name, sizeof name, "key-%04zu-%016llx.png", picture + 1,
                  static_cast<unsigned long long>(RecordHash(plan.Pictures()[picture].Record)));
    return name;
}

std::optional<ImageBuffer> ReadKeyframe(const std::filesystem::path& folder,
                                        const ZoomMoviePlan& plan, std::size_t picture) {
    auto image = ReadPngFile(folder / KeyframeFileName(plan, picture));
    const ImageSize size = plan.Pictures()[picture].Size;
    if (!image || image->Width() != size.Width || image->Height() != size.Height)
        return std::nullopt;
    return image;
}

ImageWriteResult WriteKeyframe(const std::filesystem::path& folder, const ZoomMoviePlan& plan,
                               std::size_t picture, const ImageBuffer& image) {
    return WriteImageFile(image, folder / KeyframeFileName(plan, picture), ImageFormat::Png);
}

std::optional<ImageBuffer> ReadPngFile(const std::filesystem::path& path) {
    // libpng's simplified reader: any PNG comes out as 8-bit RGB.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    ImageBuffer image;
    if (png.width > 20000 || png.height > 20000 ||
        !image.Resize(static_cast<int>(png.width), static_cast<int>(png.height))) {
        png_image_free(&png);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    const std::uint8_t* in = bytes.data();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x, in += 3)
            image.Set(x, y, MakeColor(in[0], in[1], in[2]));
    return image;
}
