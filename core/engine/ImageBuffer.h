// The off-screen picture a drawing paints into: true colours, row by row.
#pragma once

#include "core/engine/Color.h"

#include <cstdint>
#include <vector>

class ImageBuffer {
public:
    // What a read outside the picture returns: its top byte is set, so it equals no colour a
    // palette or the white background can hold.
    static constexpr Color OutsideMarker = 0xFFFFFFFFu;

    ImageBuffer() = default;

    // Gives the picture a new size, every pixel white. Returns false, leaving the picture
    // empty, when the memory cannot be had.
    bool Resize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    Color Get(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : OutsideMarker; }
    // Writing outside the picture has no effect.
    void Set(int x, int y, Color color) {
        if (Inside(x, y)) pixels_[Index(x, y)] = color;
    }
    // Fills the part of the rectangle that lies inside the picture.
    void Fill(int left, int top, int width, int height, Color color);

    const std::vector<Color>& Pixels() const { return pixels_; }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};
