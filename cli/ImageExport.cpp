// The picture of a drawing as a 24-bit PNG or BMP file (QtGui's QImage at the edge).
#include "cli/ImageExport.h"

#include "files/RecordFile.h"

#include <QBuffer>

#include <cstdint>
#include <span>

QImage ImageFromBuffer(const ImageBuffer& image) {
    QImage converted(image.Width(), image.Height(), QImage::Format_RGB888);
    if (converted.isNull()) return converted;
    for (int y = 0; y < image.Height(); ++y) {
        uchar* line = converted.scanLine(y);
        for (int x = 0; x < image.Width(); ++x) {
            const Color color = image.Get(x, y);
            *line++ = static_cast<uchar>(RedOf(color));
            *line++ = static_cast<uchar>(GreenOf(color));
            *line++ = static_cast<uchar>(BlueOf(color));
        }
    }
    return converted;
}

std::optional<QByteArray> EncodeImage(const QImage& image, ImageFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    const char* writer = format == ImageFormat::Bmp ? "BMP" : "PNG";
    // Quality 80 is zlib's fastest level for PNG: the default level took about a fifth of a
    // whole render for little gain in size. PNG stays lossless at every level.
    const int quality = format == ImageFormat::Bmp ? -1 : 80;
    if (!image.save(&buffer, writer, quality)) return std::nullopt;
    buffer.close();
    return bytes;
}

SaveStatus SavePicture(const ImageBuffer& image, ImageFormat format,
                       const std::filesystem::path& path) {
    std::optional<QByteArray> bytes;
    {
        const QImage converted = ImageFromBuffer(image);
        if (converted.isNull()) return SaveStatus::NoMemory;
        bytes = EncodeImage(converted, format); // the converted copy is released right after
    }
    if (!bytes) return SaveStatus::NoMemory;
    const std::span<const std::uint8_t> content(
        reinterpret_cast<const std::uint8_t*>(bytes->constData()),
        static_cast<std::size_t>(bytes->size()));
    return WriteFileReplacing(path, content) ? SaveStatus::Saved : SaveStatus::WriteFailed;
}
