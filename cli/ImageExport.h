// The picture of a drawing as a 24-bit PNG or BMP file (QtGui's QImage at the edge).
#pragma once

#include "cli/OutputNaming.h"
#include "engine/ImageBuffer.h"

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <optional>

// The picture in Format_RGB888, each $00BBGGRR pixel split into its red, green and blue bytes;
// a null image when the memory cannot be had.
QImage ImageFromBuffer(const ImageBuffer& image);

// The encoded file content; nothing when the encoder fails (for lack of memory).
std::optional<QByteArray> EncodeImage(const QImage& image, ImageFormat format);

enum class SaveStatus { Saved, NoMemory, WriteFailed };

// Converts, encodes and writes the picture through a temporary file that is renamed over the
// target, so that a failed write leaves no partial file under the target's name.
SaveStatus SavePicture(const ImageBuffer& image, ImageFormat format,
                       const std::filesystem::path& path);
