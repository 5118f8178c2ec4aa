// The help's pictures are the program's own drawings: each one is the fractal file beside it,
// drawn again here. A change that alters them needs them redrawn with
// gui/resources/help/make-pictures.py.
#include "cli/RecordRenderer.h"
#include "core/engine/Color.h"
#include "core/engine/WorkerPool.h"
#include "core/files/RecordFile.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

// Each .mnd file in the help folder is drawn as the program draws it and compared with the .png of
// the same name; files with other extensions are skipped.
TEST(HelpPictures, AreTheFractalsBesideThemAsQuintaraDrawsThem) {
    const fs::path folder = QUINTARA_HELP_PICTURES_DIR;
    WorkerPool pool(0);
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".mnd") continue;
        ++pictures;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        // A file of any other length is not read as a record and stops the test.
        ASSERT_EQ(bytes.size(), FractalRecord::Size) << entry.path();
        const FractalRecord record = FractalRecord::FromBytes(
            std::span<const std::uint8_t, FractalRecord::Size>(bytes.data(), FractalRecord::Size));
        const RenderResult drawn = RenderRecord(record, pool, {});
        ASSERT_TRUE(drawn.Ok) << entry.path() << ": " << drawn.Message;

        // The drawing is copied into a 32-bit RGB QImage, and the kept PNG is converted to the
        // same format, so == compares pixels alone.
        QImage expected(drawn.Image.Width(), drawn.Image.Height(), QImage::Format_RGB32);
        for (int y = 0; y < drawn.Image.Height(); ++y)
            for (int x = 0; x < drawn.Image.Width(); ++x) {
                const Color c = drawn.Image.Get(x, y);
                expected.setPixel(x, y, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
            }
        fs::path png = entry.path();
        png.replace_extension(".png");
        const QImage kept =
            QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(kept == expected) << png << " is not the drawing of " << entry.path();
    }
    // At least five pictures, so an empty or wrong folder cannot pass unnoticed.
    EXPECT_GE(pictures, 5);
}
