/*
 * Converts a Qt image into the program's own pixel buffer, one pixel at a time. It first brings
 * the image to the 32-bit RGB format so that each scan line can be read as QRgb values.
 */
#include "gui/picture/PictureBuffer.h"

#include "core/engine/Color.h"

#include <QImage>

#include <cstdint>

std::optional<ImageBuffer> BufferOf(const QImage& image) {
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    ImageBuffer buffer;
    // A failed conversion or a buffer that cannot take this size gives nothing, never a partial
    // picture.
    if (picture.isNull() || !buffer.Resize(picture.width(), picture.height())) return std::nullopt;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            buffer.Set(x, y,
                       MakeColor(static_cast<std::uint32_t>(qRed(line[x])),
                                 static_cast<std::uint32_t>(qGreen(line[x])),
                                 static_cast<std::uint32_t>(qBlue(line[x]))));
    }
    return buffer;
}
