// The off-screen picture.
#include "core/engine/ImageBuffer.h"

#include <algorithm>
#include <new>
#include <stdexcept>

bool ImageBuffer::Resize(int width, int height) {
    // The old pixels are dropped and both sides zeroed first, so a non-positive side or a failed
    // allocation leaves a 0 by 0 picture.
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    if (width <= 0 || height <= 0) return true;
    try {
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), White);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void ImageBuffer::Fill(int left, int top, int width, int height, Color color) {
    // Clips the rectangle to the picture: left -5 with width 10 on a picture 100 wide fills
    // columns 0..4 only; an empty row or column range fills nothing.
    const int x0 = std::max(left, 0), x1 = std::min(left + width, width_);
    const int y0 = std::max(top, 0), y1 = std::min(top + height, height_);
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(x0, y)),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(Index(x0, y)) + (x1 - x0), color);
}
