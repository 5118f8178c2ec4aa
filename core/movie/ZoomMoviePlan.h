// What a zoom movie is made of: its frames, each a magnification on the way from a starting
// magnification into a fractal's view, and the pictures drawn exactly to make them from.
#pragma once

#include "core/engine/ParameterIntake.h"
#include "core/record/FractalRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct ZoomMovieSettings {
    double Seconds = 10.0;
    int FramesPerSecond = 30;
    std::string From = "0.4";           // the first frame's magnification text
    std::optional<ImageSize> FrameSize; // nothing: the fractal's own size
};

// Frames no larger than this on either side, so that keyframes (twice the size) stay within
// the largest picture the intake draws.
inline constexpr int SmallestFrameSide = 20;
inline constexpr int LargestFrameSide = 10000;
inline constexpr int LargestFramesPerSecond = 240;
// Ten hours at 30 frames per second: more is a typing mistake.
inline constexpr std::size_t LargestFrameCount = 1080000;

// One picture drawn exactly, through the same path as the Start command.
struct PlannedPicture {
    FractalRecord Record; // the fractal with this picture's Magnific, Width and Height
    double Magnification = 0.0;
    ImageSize Size;
};

// The two keyframes a middle frame is made from: Outer shows all of the frame, Inner (twice
// the magnification) the middle of it. Indices into ZoomMoviePlan::Pictures().
struct FrameSources {
    std::size_t Outer = 0;
    std::size_t Inner = 0;
};

class ZoomMoviePlan {
public:
    struct Outcome;
    // The plan for the fractal record, or why there is none.
    static Outcome Make(const FractalRecord& fractal, const ZoomMovieSettings& settings);

    std::size_t FrameCount() const { return frameCount_; }
    ImageSize FrameSize() const { return frameSize_; }
    int FramesPerSecond() const { return framesPerSecond_; }
    double From() const { return from_; }
    double To() const { return to_; }

    // FROM * (TO/FROM)^(i/(n-1)): exactly FROM for the first frame and TO for the last.
    double FrameMagnification(std::size_t frame) const;

    // The pictures drawn exactly, in order: the first frame, the keyframes from the least
    // magnified on (each twice the one before, at twice the frame size), the last frame. Only
    // keyframes that some middle frame is made from are listed.
    const std::vector<PlannedPicture>& Pictures() const { return pictures_; }
    std::size_t FirstFramePicture() const { return 0; }
    std::size_t LastFramePicture() const { return pictures_.size() - 1; }
    // For a middle frame (not the first or the last).
    FrameSources SourcesOf(std::size_t frame) const;

private:
    // The index in keyMagnifications_ of the keyframe that shows all of a frame of this
    // magnification.
    std::size_t OuterKeyframeOf(double magnification) const;

    std::size_t frameCount_ = 0;
    ImageSize frameSize_;
    int framesPerSecond_ = 0;
    double from_ = 0.0;
    double to_ = 0.0;
    std::vector<PlannedPicture> pictures_;
    std::vector<double> keyMagnifications_;      // every doubling step, used or not
    std::vector<std::size_t> pictureOfKeyframe_; // its index in pictures_ (used ones only)
};

struct ZoomMoviePlan::Outcome {
    std::optional<ZoomMoviePlan> Plan;
    std::string Error; // what is wrong with the settings or the fractal, when no plan
};

// The fractal record drawn at another magnification and size; every other field as it was.
FractalRecord WithMagnificationAndSize(FractalRecord record, double magnification, ImageSize size);
