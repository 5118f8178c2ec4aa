// The frames of a zoom movie and the pictures drawn exactly to make them from.
#include "core/movie/ZoomMoviePlan.h"

#include "core/movie/MagnificationText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Width and height are whole numbers written out as text; the centre is fixed to a deep point.
FractalRecord Fractal(const char* magnification = "1e12", int width = 64, int height = 48) {
    FractalRecord record = StartingRecord("test");
    record.CenterR = "-0.743643887037151";
    record.CenterI = "0.131825904205330";
    record.Magnific = magnification;
    record.Width = std::to_string(width);
    record.Height = std::to_string(height);
    return record;
}

ZoomMoviePlan PlanOf(const FractalRecord& fractal, ZoomMovieSettings settings) {
    auto outcome = ZoomMoviePlan::Make(fractal, settings);
    EXPECT_TRUE(outcome.Plan) << outcome.Error;
    return *outcome.Plan;
}

TEST(ZoomMoviePlan, FramesRunGeometricallyFromTheStartIntoTheView) {
    // 10 seconds at 30 frames per second gives 300 frames.
    const ZoomMoviePlan plan = PlanOf(Fractal(), {10.0, 30, "0.4", std::nullopt});
    ASSERT_EQ(plan.FrameCount(), 300u);
    EXPECT_EQ(plan.FrameSize().Width, 64);
    EXPECT_EQ(plan.FrameSize().Height, 48);
    EXPECT_EQ(plan.FrameMagnification(0), 0.4);
    EXPECT_EQ(plan.FrameMagnification(299), 1e12);
    // A constant ratio of (1e12 / 0.4)^(1 / 299) between neighbouring frames takes frame 0 at 0.4
    // to frame 299 at 1e12.
    const double step = std::pow(1e12 / 0.4, 1.0 / 299.0);
    for (std::size_t i = 1; i < 300; ++i)
        EXPECT_NEAR(plan.FrameMagnification(i) / plan.FrameMagnification(i - 1), step, 1e-9) << i;
}

TEST(ZoomMoviePlan, KeyframesDoubleFromBelowTheStartToExactlyTheView) {
    const FractalRecord fractal = Fractal();
    // The frame size of 40 x 30 replaces the fractal's 64 x 48, and keyframes are drawn at twice
    // that, 80 x 60.
    const ZoomMoviePlan plan = PlanOf(fractal, {10.0, 30, "0.4", ImageSize{40, 30}});
    const auto& pictures = plan.Pictures();
    // 0.4 to 1e12 is 41.2 doublings: 43 keyframes, the first frame and the last.
    ASSERT_EQ(pictures.size(), 45u);

    // Keyframes hold indices 1 to 43; the first- and last-frame pictures are the other two.
    const PlannedPicture& first = pictures[plan.FirstFramePicture()];
    EXPECT_EQ(first.Record.Magnific.Get(), "0.4");
    EXPECT_EQ(first.Record.Width.Get(), "40");
    EXPECT_EQ(first.Record.Height.Get(), "30");
    const PlannedPicture& last = pictures[plan.LastFramePicture()];
    EXPECT_EQ(last.Record.Magnific.Get(), "1e12");
    EXPECT_EQ(last.Record.Width.Get(), "40");

    // The keyframes double up to exactly 1e12, so the first is 1e12 / 2^42, about 0.227. That is
    // at or below 0.4, and twice it, about 0.455, is above.
    EXPECT_LE(pictures[1].Magnification, 0.4);
    EXPECT_GT(pictures[1].Magnification * 2, 0.4);
    EXPECT_EQ(pictures[43].Record.Magnific.Get(), "1e12"); // the deepest: the fractal's own text
    for (std::size_t k = 1; k <= 43; ++k) {
        const PlannedPicture& key = pictures[k];
        if (k > 1) {
            // Doubling is exact in binary floating point, so equality can be tested.
            EXPECT_EQ(key.Magnification, 2 * pictures[k - 1].Magnification) << k;
        }
        // Each keyframe's text reads back to exactly the magnification it is drawn at.
        EXPECT_EQ(MagnificationOfText(key.Record.Magnific.Get()), key.Magnification) << k;
        EXPECT_EQ(key.Size.Width, 80);
        EXPECT_EQ(key.Size.Height, 60);
        EXPECT_EQ(key.Record.Width.Get(), "80");
        EXPECT_EQ(key.Record.Height.Get(), "60");
        // Every other field is the fractal's.
        FractalRecord same = key.Record;
        same.Magnific = fractal.Magnific.Get();
        same.Width = fractal.Width.Get();
        same.Height = fractal.Height.Get();
        // The three changed fields are reset to the fractal's texts, so the whole record can be
        // compared in one step.
        EXPECT_EQ(same, fractal) << k;
    }
}

TEST(ZoomMoviePlan, EveryMiddleFrameLiesBetweenItsTwoKeyframes) {
    // Three starts, none a power of two from 1e6, so frames fall at different points between
    // keyframes.
    for (const char* from : {"0.4", "0.25", "3"}) {
        const ZoomMoviePlan plan = PlanOf(Fractal("1e6"), {4.0, 25, from, std::nullopt});
        // The first and last frames are drawn directly and have no sources, so only middle frames
        // are checked.
        for (std::size_t i = 1; i + 1 < plan.FrameCount(); ++i) {
            const FrameSources sources = plan.SourcesOf(i);
            const double outer = plan.Pictures()[sources.Outer].Magnification;
            const double inner = plan.Pictures()[sources.Inner].Magnification;
            EXPECT_LE(outer, plan.FrameMagnification(i)) << from << " frame " << i;
            EXPECT_GT(inner, plan.FrameMagnification(i)) << from << " frame " << i;
            EXPECT_EQ(inner, 2 * outer);
        }
    }
}

// 0.2 s at 10 fps is 2 frames; 0.3 s at 10 fps is 3 frames, one of them in the middle.
TEST(ZoomMoviePlan, OnlyKeyframesThatFramesUseAreDrawn) {
    // Two frames are the first and the last, drawn directly: no keyframe at all.
    EXPECT_EQ(PlanOf(Fractal(), {0.2, 10, "0.4", std::nullopt}).Pictures().size(), 2u);
    // One middle frame needs two keyframes.
    EXPECT_EQ(PlanOf(Fractal(), {0.3, 10, "0.4", std::nullopt}).Pictures().size(), 4u);
}

TEST(ZoomMoviePlan, AStartingTextTooLongForTheFieldIsShortened) {
    // Forty characters are too many for the field; the value is rewritten in its shortest form.
    const std::string from = "0.40000000000000000000000000000000000000";
    const ZoomMoviePlan plan = PlanOf(Fractal(), {1.0, 10, from, std::nullopt});
    EXPECT_EQ(plan.Pictures().front().Record.Magnific.Get(), "0.4");
}

TEST(ZoomMoviePlan, BadSettingsAreRefusedWithTheReason) {
    struct Case {
        const char* magnification;
        ZoomMovieSettings settings;
        const char* error;
    };
    // A NaN duration fails like zero, and 0.01 s at 30 fps is only 0.3 frames. A start equal to
    // the fractal's magnification is refused, so it must be strictly below.
    const Case cases[] = {
        {"1e12", {0.0, 30, "0.4", {}}, "the movie must last longer than 0 seconds"},
        {"1e12", {-1.0, 30, "0.4", {}}, "the movie must last longer than 0 seconds"},
        {"1e12", {NAN, 30, "0.4", {}}, "the movie must last longer than 0 seconds"},
        {"1e12", {1.0, 0, "0.4", {}}, "the frame rate must be a whole number from 1 to 240"},
        {"1e12", {0.01, 30, "0.4", {}}, "the movie needs at least 2 frames"},
        {"1e12", {1e9, 30, "0.4", {}}, "the movie would have more than 1080000 frames"},
        {"1e12",
         {1.0, 30, "1e12", {}},
         "the starting magnification '1e12' must be below the fractal's magnification '1e12'"},
        {"0.3",
         {1.0, 30, "0.4", {}},
         "the starting magnification '0.4' must be below the fractal's magnification '0.3'"},
        {"1e12", {1.0, 30, "-2", {}}, "the starting magnification '-2' is not a positive number"},
        {"1e12", {1.0, 30, "0", {}}, "the starting magnification '0' is not a positive number"},
        {"1e12", {1.0, 30, "x", {}}, "the starting magnification 'x' is not a positive number"},
        {"many", {1.0, 30, "0.4", {}}, "the fractal's magnification 'many' is not a positive"},
        {"1e12", {1.0, 30, "0.4", ImageSize{19, 100}}, "the frame size must be from 20 to 10000"},
        {"1e12", {1.0, 30, "0.4", ImageSize{100, 10001}}, "the frame size must be from 20 to"},
    };
    for (const Case& c : cases) {
        const auto outcome = ZoomMoviePlan::Make(Fractal(c.magnification), c.settings);
        EXPECT_FALSE(outcome.Plan) << c.error;
        // rfind at position 0 checks that the error starts with the expected text, so a case may
        // give only the start of the message.
        EXPECT_EQ(outcome.Error.rfind(c.error, 0), 0u) << outcome.Error;
    }
}

} // namespace
