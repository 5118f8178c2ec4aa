// Frames resampled from keyframes: where the keyframe pixels land, what the area filter
// averages, where the inner keyframe takes over, and that threads change nothing.
#include "core/movie/FrameResampler.h"

#include "core/engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

ImageBuffer Picture(int width, int height, const std::function<Color(int, int)>& colour) {
    ImageBuffer image;
    EXPECT_TRUE(image.Resize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, colour(x, y));
    return image;
}

ImageBuffer Uniform(int width, int height, Color colour) {
    return Picture(width, height, [colour](int, int) { return colour; });
}

TEST(FrameResampler, ScaleIsKeyframePixelsPerFramePixel) {
    EXPECT_DOUBLE_EQ(KeyframeScale(960, 1.0, 480, 1.0), 2.0);
    EXPECT_DOUBLE_EQ(KeyframeScale(960, 1.0, 480, 2.0), 1.0);
    EXPECT_DOUBLE_EQ(KeyframeScale(960, 2.0, 480, 1.5), 8.0 / 3.0);
}

// A keyframe whose red and green grow by two per pixel to the right and down: the area filter
// is symmetric about each frame pixel's point, so away from the edges it returns the value at
// that point (within a quarter for the steps between pixels, and a half for the rounding),
// and so shows where each frame pixel lands on the keyframe; half a pixel off would show.
TEST(FrameResampler, EveryFramePixelAveragesTheKeyframeAroundItsOwnPoint) {
    struct Case {
        int frameWidth, frameHeight;
        double scale;
    };
    for (const Case c :
         {Case{64, 48, 2.0}, Case{63, 47, 1.37}, Case{50, 41, 1.0}, Case{30, 20, 1.9}}) {
        const int keyWidth = 2 * c.frameWidth, keyHeight = 2 * c.frameHeight;
        const ImageBuffer key = Picture(keyWidth, keyHeight, [](int x, int y) {
            return MakeColor(static_cast<std::uint32_t>(2 * x), static_cast<std::uint32_t>(2 * y),
                             7);
        });
        const ImageBuffer frame =
            ResampleKeyframe({&key, c.scale}, {c.frameWidth, c.frameHeight}, nullptr);
        ASSERT_EQ(frame.Width(), c.frameWidth);
        ASSERT_EQ(frame.Height(), c.frameHeight);
        for (int y = 2; y < c.frameHeight - 2; ++y)
            for (int x = 2; x < c.frameWidth - 2; ++x) {
                const double keyX = keyWidth / 2.0 + (x - c.frameWidth / 2.0) * c.scale;
                const double keyY = keyHeight / 2.0 + (y - c.frameHeight / 2.0) * c.scale;
                const Color pixel = frame.Get(x, y);
                EXPECT_NEAR(RedOf(pixel), 2 * keyX, 0.75) << x << "," << y;
                EXPECT_NEAR(GreenOf(pixel), 2 * keyY, 0.75) << x << "," << y;
                EXPECT_EQ(BlueOf(pixel), 7u);
            }
    }
}

// Stripes one keyframe pixel wide are finer than a frame pixel at scale 2: the area filter
// averages them to an even grey instead of aliasing them into bands.
TEST(FrameResampler, DetailFinerThanAFramePixelIsAveraged) {
    const ImageBuffer stripes = Picture(128, 96, [](int x, int y) {
        return (x + y) % 2 == 0 ? MakeColor(200, 0, 100) : MakeColor(0, 200, 100);
    });
    const ImageBuffer frame = ResampleKeyframe({&stripes, 2.0}, {64, 48}, nullptr);
    for (int y = 1; y < 47; ++y)
        for (int x = 1; x < 63; ++x)
            ASSERT_EQ(frame.Get(x, y), MakeColor(100, 100, 100)) << x << "," << y;
}

TEST(FrameResampler, TheInnerKeyframeShowsInTheMiddleAndFadesOutAtItsEdge) {
    const ImageSize frameSize{80, 60};
    const ImageBuffer outer = Uniform(160, 120, MakeColor(0, 0, 0));
    const ImageBuffer inner = Uniform(160, 120, MakeColor(240, 240, 240));
    // Frame at 1.25 times the outer magnification: the inner one covers the middle 62.5 %.
    const double magnification = 1.25;
    const ImageBuffer frame =
        MakeFrame({&outer, KeyframeScale(120, 1.0, 60, magnification)},
                  {&inner, KeyframeScale(120, 2.0, 60, magnification)}, frameSize, nullptr);
    // The inner keyframe spans frame columns 14.8 to 64.8 and rows 11.2 to 48.6.
    EXPECT_EQ(frame.Get(40, 30), MakeColor(240, 240, 240)); // the middle: all inner
    EXPECT_EQ(frame.Get(0, 0), MakeColor(0, 0, 0));         // outside it: all outer
    EXPECT_EQ(frame.Get(14, 30), MakeColor(0, 0, 0));
    EXPECT_EQ(frame.Get(79, 59), MakeColor(0, 0, 0));
    // Across the fade the inner keyframe's share grows steadily.
    std::uint32_t previous = 0;
    for (int x = 15; x <= 40; ++x) {
        const std::uint32_t red = RedOf(frame.Get(x, 30));
        EXPECT_GE(red, previous) << x;
        previous = red;
    }
    EXPECT_GT(RedOf(frame.Get(16, 30)), 0u);
    EXPECT_LT(RedOf(frame.Get(16, 30)), 240u);
}

TEST(FrameResampler, ThreadsChangeNoPixel) {
    const ImageBuffer outer = Picture(200, 150, [](int x, int y) {
        return MakeColor(static_cast<std::uint32_t>(x * 7 + y), static_cast<std::uint32_t>(x * y),
                         static_cast<std::uint32_t>(y * 13));
    });
    const ImageBuffer inner = Picture(200, 150, [](int x, int y) {
        return MakeColor(static_cast<std::uint32_t>(x ^ y), static_cast<std::uint32_t>(3 * x),
                         static_cast<std::uint32_t>(x + 5 * y));
    });
    const auto make = [&](WorkerPool* pool) {
        return MakeFrame({&outer, KeyframeScale(150, 1.0, 75, 1.3)},
                         {&inner, KeyframeScale(150, 2.0, 75, 1.3)}, {100, 75}, pool);
    };
    const ImageBuffer alone = make(nullptr);
    WorkerPool three(3);
    EXPECT_EQ(make(&three).Pixels(), alone.Pixels());
    WorkerPool one(1);
    EXPECT_EQ(make(&one).Pixels(), alone.Pixels());
}

} // namespace
