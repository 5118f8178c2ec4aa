// A folder of a zoom movie's exactly drawn pictures (its keyframes, the first and the last
// frame), so that they can be drawn on many machines, or kept to make the movie again.
#pragma once

#include "core/engine/ImageBuffer.h"
#include "core/files/ImageWriter.h"
#include "core/movie/ZoomMoviePlan.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// "key-NNNN-HHHHHHHHHHHHHHHH.png": the picture's number in the plan counted from 1 (at least
// four digits) and a hash of the record it is drawn from (the fields that change the picture),
// so that a folder holding the pictures of another fractal, size or magnification is never
// taken for this movie's, while a fractal only renamed or drawn again keeps its keyframes.
std::string KeyframeFileName(const ZoomMoviePlan& plan, std::size_t picture);

// The picture in the folder, when it is there and reads as a PNG of its planned size.
std::optional<ImageBuffer> ReadKeyframe(const std::filesystem::path& folder,
                                        const ZoomMoviePlan& plan, std::size_t picture);

// Writes the picture into the folder under its name, through a temporary file.
ImageWriteResult WriteKeyframe(const std::filesystem::path& folder, const ZoomMoviePlan& plan,
                               std::size_t picture, const ImageBuffer& image);

// A PNG file's pixels ($00BBGGRR), or nothing when it cannot be read.
std::optional<ImageBuffer> ReadPngFile(const std::filesystem::path& path);
