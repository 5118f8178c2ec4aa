// Picture files: a drawing's picture written as a 24-bit BMP or PNG, row by row, through a
// temporary file that replaces the target only when complete. quintara-render and the main
// window's Save Image both write through here, so they write the same bytes.
#pragma once

#include "core/engine/ImageBuffer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class ImageFormat { Png, Bmp };

// ".png" or ".bmp", in any letter case; nothing for any other extension.
std::optional<ImageFormat> ImageFormatForPath(const std::filesystem::path& path);

// "png" or "bmp", the extension written.
std::string_view ExtensionOf(ImageFormat format);

enum class ImageWriteStatus { Written, NoMemory, Failed };

struct ImageWriteResult {
    ImageWriteStatus Status = ImageWriteStatus::Written;
    std::string Error;   // what went wrong, empty when written
    std::string Warning; // when written: what could not be made sure of, empty when nothing
    bool Written() const { return Status == ImageWriteStatus::Written; }
};

// Writes the picture ($00BBGGRR pixels) in the format of the path's extension. On failure the
// target keeps its old content (or stays absent) and no temporary file is left. A link is
// written through to the file it names; a file the user may not write is refused.
ImageWriteResult WriteImageFile(const ImageBuffer& image, const std::filesystem::path& path);
// The same in the given format, whatever the extension.
ImageWriteResult WriteImageFile(const ImageBuffer& image, const std::filesystem::path& path,
                                ImageFormat format);

// The PNG encoder's settings: a fixed row filter and a fast deflate level, measured (see
// bench/ImageWriterBench.cpp). Exposed for that measurement only.
struct PngSettings {
    int Filter;           // PNG_FILTER_NONE, _SUB, _UP, _AVG, _PAETH or an OR of them
    int CompressionLevel; // zlib's 0..9
};
PngSettings DefaultPngSettings();
ImageWriteResult WriteImageFile(const ImageBuffer& image, const std::filesystem::path& path,
                                const PngSettings& settings);
