// Picture files: 24-bit BMP and PNG, written row by row through a replacing temporary file.
#include "core/files/ImageWriter.h"

#include "core/files/FileExtension.h"
#include "core/files/ReplacingFile.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// A failed result with no warning, carrying the status and reason given.
ImageWriteResult Failure(ImageWriteStatus status, std::string error) {
    return {status, std::move(error), {}};
}

// Short enough for std::string to hold without allocating, since memory is what is missing.
ImageWriteResult NoMemory() {
    return {ImageWriteStatus::NoMemory, "out of memory", {}};
}

// ---------------------------------------------------------------------------------------------
// BMP: the 54-byte header of a BITMAPINFOHEADER file, then the rows bottom-up, blue-green-red,
// each padded with zeros to a multiple of four bytes. 3937 pixels per metre (100 dpi) is what
// the program has always written.
constexpr std::size_t BmpHeaderSize = 54;
constexpr std::uint32_t BmpPixelsPerMetre = 3937;

// Least significant byte first: 0x0102 with bytes 2 is stored as 02 01.
void PutLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// rowBytes already holds the row padding, so the pixel size is rowBytes times height; both sizes
// go into 32-bit fields.
std::array<std::uint8_t, BmpHeaderSize> BmpHeader(int width, int height, std::uint32_t rowBytes) {
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::array<std::uint8_t, BmpHeaderSize> h{};
    h[0] = 'B';
    h[1] = 'M';
    // The whole file's size: width 10 and height 2 give rows of 32 bytes, 64 pixel bytes, 118 in
    // all.
    PutLittleEndian(&h[2], static_cast<std::uint32_t>(BmpHeaderSize) + pixelBytes, 4);
    // The pixels start right after the header, since no colour table is written.
    PutLittleEndian(&h[10], BmpHeaderSize, 4);
    PutLittleEndian(&h[14], 40, 4); // the size of BITMAPINFOHEADER
    PutLittleEndian(&h[18], static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(&h[22], static_cast<std::uint32_t>(height), 4); // positive: bottom-up
    PutLittleEndian(&h[26], 1, 2);                                  // planes
    PutLittleEndian(&h[28], 24, 2);                                 // bits per pixel
    PutLittleEndian(&h[30], 0, 4);                                  // no compression
    PutLittleEndian(&h[34], pixelBytes, 4);
    PutLittleEndian(&h[38], BmpPixelsPerMetre, 4);
    PutLittleEndian(&h[42], BmpPixelsPerMetre, 4);
    return h; // no colour table: used and important colours stay 0
}

bool WriteBmp(const ImageBuffer& image, ReplacingFile& file) {
    const int width = image.Width(), height = image.Height();
    // Three bytes per pixel rounded up to a multiple of four: width 10 gives 30 + 3 = 33, masked
    // down to 32.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    if (!file.Write(BmpHeader(width, height, rowBytes))) return false;
    // One zero-filled buffer serves every row; the loop writes only the first width*3 bytes, so
    // the padding stays zero.
    std::vector<std::uint8_t> row(rowBytes, 0);
    const Color* pixels = image.Pixels().data();
    // The bottom row goes first, as the positive height in the header declares.
    for (int y = height - 1; y >= 0; --y) {
        // Offsets are formed in size_t, so width times y is not limited by int.
        const Color* line = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::uint8_t* out = row.data();
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<std::uint8_t>(BlueOf(line[x]));
            *out++ = static_cast<std::uint8_t>(GreenOf(line[x]));
            *out++ = static_cast<std::uint8_t>(RedOf(line[x]));
        }
        // A failed write stops the picture at once; the caller reports file.Error().
        if (!file.Write(row)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// PNG through libpng. Its errors come back by longjmp to EncodePng; the callbacks below say
// why, so that a lack of memory is told from a failed write.
struct PngSink {
    // Where OnPngWrite sends every encoded byte.
    ReplacingFile* File;
    // Set when malloc fails, so that the result says out of memory rather than libpng's message.
    bool OutOfMemory = false;
    // Set when the file refused bytes, so that the file's own error is reported.
    bool WriteFailed = false;
    // libpng's error text, copied with one byte to spare so that it stays NUL-terminated.
    char Message[160] = {};
};

// One PngSink is handed to libpng as its memory, error and io pointer alike.
PngSink& SinkOf(png_voidp pointer) {
    return *static_cast<PngSink*>(pointer);
}

png_voidp AllocateForPng(png_structp png, png_alloc_size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) SinkOf(png_get_mem_ptr(png)).OutOfMemory = true;
    return memory;
}

void FreeForPng(png_structp, png_voidp memory) {
    std::free(memory);
}

// Must not return: it keeps the message and jumps back to the setjmp in EncodePng, which then
// returns false.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    PngSink& sink = SinkOf(png_get_error_ptr(png));
    std::strncpy(sink.Message, message, sizeof sink.Message - 1);
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors end the encoding.
void OnPngWarning(png_structp, png_const_charp) {}

// A refused write is turned into a libpng error, which ends in OnPngError.
void OnPngWrite(png_structp png, png_bytep data, size_t length) {
    PngSink& sink = SinkOf(png_get_io_ptr(png));
    if (!sink.File->Write({data, length})) {
        sink.WriteFailed = true;
        png_error(png, "write failed");
    }
}

// There is nothing to flush here; the file is finished by Commit.
void OnPngFlush(png_structp) {}

// Only plain values live here, so that the longjmp of an error skips no destructor.
bool EncodePng(png_structp png, png_infop info, const ImageBuffer& image, std::uint8_t* row,
               const PngSettings& settings) {
    // setjmp returns nonzero when OnPngError jumps back, so every libpng failure below lands here.
    if (setjmp(png_jmpbuf(png))) return false;
    const int width = image.Width(), height = image.Height();
    png_set_write_fn(png, png_get_error_ptr(png), OnPngWrite, OnPngFlush);
    // Eight bits per channel, RGB, no interlace, so rows can be written one at a time in order.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Filter and compression come from the caller; the defaults are no filter and level 1.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.Filter);
    png_set_compression_level(png, settings.CompressionLevel);
    png_write_info(png, info);
    const Color* pixels = image.Pixels().data();
    // PNG rows run top first, red-green-blue, unlike the bottom-up blue-green-red BMP rows.
    for (int y = 0; y < height; ++y) {
        const Color* line = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::uint8_t* out = row;
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<std::uint8_t>(RedOf(line[x]));
            *out++ = static_cast<std::uint8_t>(GreenOf(line[x]));
            *out++ = static_cast<std::uint8_t>(BlueOf(line[x]));
        }
        // row is WritePng's buffer of width*3 bytes, allocated before the setjmp.
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

ImageWriteResult WritePng(const ImageBuffer& image, ReplacingFile& file,
                          const PngSettings& settings) {
    // Allocated outside EncodePng, so a bad_alloc is thrown before any longjmp can skip its
    // destructor and reaches Write's handler.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.Width()) * 3);
    PngSink sink{&file};
    // The sink serves as both error pointer and memory pointer, so OnPngError and AllocateForPng
    // find the same flags.
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &sink, OnPngError,
                                                OnPngWarning, &sink, AllocateForPng, FreeForPng);
    // The info struct is only made when the write struct exists.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded = info && EncodePng(png, info, image, row.data(), settings);
    // Frees whichever structs were made, passing null for those that were not.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (encoded) return {};
    // The reasons are tried in order: a refused write first, then a lack of memory (including
    // structs that could not be made), then libpng's own message.
    if (sink.WriteFailed) return Failure(ImageWriteStatus::Failed, file.Error());
    if (sink.OutOfMemory || !png || !info) return NoMemory();
    return Failure(ImageWriteStatus::Failed, sink.Message);
}

} // namespace

// The extension is matched in any letter case: "Pic.PNG" is Png, and any other extension gives
// nothing.
std::optional<ImageFormat> ImageFormatForPath(const std::filesystem::path& path) {
    const std::string extension = LowerCaseExtension(path);
    if (extension == ".png") return ImageFormat::Png;
    if (extension == ".bmp") return ImageFormat::Bmp;
    return std::nullopt;
}

// The extension without its dot; any format but Bmp gives "png".
std::string_view ExtensionOf(ImageFormat format) {
    return format == ImageFormat::Bmp ? "bmp" : "png";
}

// No filtering and zlib level 1, the fastest compression.
PngSettings DefaultPngSettings() {
    return {PNG_FILTER_NONE, 1};
}

namespace {

ImageWriteResult Write(const ImageBuffer& image, const std::filesystem::path& path,
                       ImageFormat format, const PngSettings& settings) {
    // An empty picture is refused before any file is opened.
    if (image.Width() <= 0 || image.Height() <= 0)
        return Failure(ImageWriteStatus::Failed, "the picture is empty");
    // A bad_alloc from the file, the row buffers or the strings becomes NoMemory.
    try {
        ReplacingFile file(path);
        if (!file.Open()) return Failure(ImageWriteStatus::Failed, file.Error());
        if (format == ImageFormat::Bmp) {
            if (!WriteBmp(image, file)) return Failure(ImageWriteStatus::Failed, file.Error());
        } else {
            // WritePng has already chosen its status and reason, so its result is passed on as it
            // is.
            ImageWriteResult encoded = WritePng(image, file, settings);
            if (!encoded.Written()) return encoded;
        }
        // Commit comes only after every byte was written; its warning travels with the successful
        // result.
        if (!file.Commit()) return Failure(ImageWriteStatus::Failed, file.Error());
        return {ImageWriteStatus::Written, {}, file.Warning()};
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
}

} // namespace

// With a chosen format, PNG gets the default settings; BMP ignores them.
ImageWriteResult WriteImageFile(const ImageBuffer& image, const std::filesystem::path& path,
                                ImageFormat format) {
    return Write(image, path, format, DefaultPngSettings());
}

// Choosing the format allocates a string outside Write's handler, so a bad_alloc is caught here as
// well.
ImageWriteResult WriteImageFile(const ImageBuffer& image, const std::filesystem::path& path) {
    std::optional<ImageFormat> format;
    try {
        format = ImageFormatForPath(path);
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
    // A name that is neither .png nor .bmp is refused before anything is written.
    if (!format) return Failure(ImageWriteStatus::Failed, "the name must end in .png or .bmp");
    return WriteImageFile(image, path, *format);
}

// Always PNG with the given settings, whatever the name's extension.
ImageWriteResult WriteImageFile(const ImageBuffer& image, const std::filesystem::path& path,
                                const PngSettings& settings) {
    return Write(image, path, ImageFormat::Png, settings);
}
