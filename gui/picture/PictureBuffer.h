// Pictures read by Qt, as the program's own pixel buffer.
#pragma once

#include "core/engine/ImageBuffer.h"

#include <optional>

class QImage;

// A Qt image as $00BBGGRR pixels; nothing when the memory cannot be had.
std::optional<ImageBuffer> BufferOf(const QImage& image);
