// A folder of a movie's exactly drawn pictures: names tied to what they show, pixels kept.
#include "core/movie/KeyframeFolder.h"

#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using files_on_disk::FilesOnDisk;

// The centre parameter lets a test move the centre alone; every other field keeps the same value
// on every call.
FractalRecord Fractal(const char* centre = "-0.75") {
    FractalRecord record = StartingRecord("test");
    record.CenterR = centre;
    record.Magnific = "1000";
    record.Width = "40";
    record.Height = "30";
    return record;
}

// Dereferences the plan directly, so callers pass only records and settings that Make accepts.
ZoomMoviePlan PlanOf(const FractalRecord& fractal, ZoomMovieSettings settings = {}) {
    return *ZoomMoviePlan::Make(fractal, settings).Plan;
}

// A fixed-seed multiply-add generator, wrapping modulo 2^32, gives the same pseudo-random pixels
// on every run. Shifting right by 8 keeps the upper 24 bits and leaves the top byte zero.
ImageBuffer Noise(ImageSize size) {
    ImageBuffer image;
    EXPECT_TRUE(image.Resize(size.Width, size.Height));
    std::uint32_t state = 12345;
    for (int y = 0; y < size.Height; ++y)
        for (int x = 0; x < size.Width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.Set(x, y, state >> 8);
        }
    return image;
}

using KeyframeFolder = FilesOnDisk;

TEST_F(KeyframeFolder, NamesCountFromOneAndTellFractalsApart) {
    const ZoomMoviePlan plan = PlanOf(Fractal());
    // "key-", four decimal digits, sixteen lowercase hex digits, then ".png".
    const std::regex form("key-[0-9]{4}-[0-9a-f]{16}\\.png");
    std::set<std::string> names;
    for (std::size_t i = 0; i < plan.Pictures().size(); ++i) {
        const std::string name = KeyframeFileName(plan, i);
        EXPECT_TRUE(std::regex_match(name, form)) << name;
        names.insert(name);
    }
    // The set has as many names as there are pictures only if no two pictures of one plan share a
    // name.
    EXPECT_EQ(names.size(), plan.Pictures().size());
    // Picture index 0 is numbered 0001.
    EXPECT_EQ(KeyframeFileName(plan, 0).substr(0, 9), "key-0001-");
    // Another centre, size or starting magnification: other names for every picture.
    const ZoomMoviePlan moved = PlanOf(Fractal("-0.7"));
    // Settings are, in order, duration in seconds, frame rate, starting magnification text and an
    // optional frame size; only the size differs here.
    const ZoomMoviePlan larger = PlanOf(Fractal(), {10.0, 30, "0.4", ImageSize{42, 30}});
    // A different start changes even the first picture's name.
    const ZoomMoviePlan later = PlanOf(Fractal(), {10.0, 30, "0.5", std::nullopt});
    EXPECT_NE(KeyframeFileName(moved, 3), KeyframeFileName(plan, 3));
    EXPECT_NE(KeyframeFileName(larger, 3), KeyframeFileName(plan, 3));
    EXPECT_NE(KeyframeFileName(later, 0), KeyframeFileName(plan, 0));
    // The same movie again, also of the fractal renamed, commented or drawn again: the same
    // names. Any field the drawing reads gives other names.
    EXPECT_EQ(KeyframeFileName(PlanOf(Fractal()), 3), KeyframeFileName(plan, 3));
    FractalRecord again = Fractal();
    again.Name = "Renamed";
    again.Comments = "a note";
    again.Time = "13/12/2026 10:00:00 00:00:02";
    again.RunState = 2;
    again.ImageFile = "picture.bmp";
    // Name, comments, time, run state and image file leave the names unchanged.
    EXPECT_EQ(KeyframeFileName(PlanOf(again), 3), KeyframeFileName(plan, 3));
    FractalRecord deeper = Fractal();
    deeper.Iteract = "5000";
    FractalRecord julia = Fractal();
    julia.Julia = 1;
    FractalRecord coloured = Fractal();
    coloured.Colors = "Other";
    // The iteration count, the Julia flag and the colours each change the name.
    for (const FractalRecord& other : {deeper, julia, coloured})
        EXPECT_NE(KeyframeFileName(PlanOf(other), 3), KeyframeFileName(plan, 3));
}

TEST_F(KeyframeFolder, PicturesReadBackPixelForPixel) {
    const ZoomMoviePlan plan = PlanOf(Fractal());
    for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
        const ImageBuffer image = Noise(plan.Pictures()[i].Size);
        // Pictures 0 and 2 are written and read back through the names the plan gives them.
        ASSERT_TRUE(WriteKeyframe(dir, plan, i, image).Written());
        const auto back = ReadKeyframe(dir, plan, i);
        ASSERT_TRUE(back) << i;
        EXPECT_EQ(back->Pixels(), image.Pixels()) << i;
    }
}

TEST_F(KeyframeFolder, MissingDamagedOrMissizedPicturesAreNotTaken) {
    const ZoomMoviePlan plan = PlanOf(Fractal());
    EXPECT_FALSE(ReadKeyframe(dir, plan, 1)); // missing
    // The bytes begin like a PNG signature but end almost at once, so the file cannot be decoded
    // and is not taken.
    files_on_disk::WriteRaw(dir / KeyframeFileName(plan, 1), {0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_FALSE(ReadKeyframe(dir, plan, 1)); // damaged
    // The file decodes, but at 40 x 30 pixels; reading compares its size with the plan's size for
    // that picture.
    ASSERT_TRUE(WriteImageFile(Noise({40, 30}), dir / KeyframeFileName(plan, 2)).Written());
    EXPECT_FALSE(ReadKeyframe(dir, plan, 2)); // a frame-sized picture where a keyframe belongs
}

} // namespace
