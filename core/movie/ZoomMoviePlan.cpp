// The frames of a zoom movie and the pictures drawn exactly to make them from.
#include "core/movie/ZoomMoviePlan.h"

#include "core/movie/MagnificationText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// An Outcome with no plan, carrying only the message the caller shows.
ZoomMoviePlan::Outcome Failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

// Single quotes mark where the user's text starts and ends inside a message, so an empty or blank
// text still shows.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

// The record arrives as a copy and only that copy changes. Magnific is written by
// MagnificationText, so the intake reads back exactly this double.
FractalRecord WithMagnificationAndSize(FractalRecord record, double magnification, ImageSize size) {
    record.Magnific = MagnificationText(magnification);
    record.Width = std::to_string(size.Width);
    record.Height = std::to_string(size.Height);
    return record;
}

ZoomMoviePlan::Outcome ZoomMoviePlan::Make(const FractalRecord& fractal,
                                           const ZoomMovieSettings& settings) {
    // isfinite comes first because a NaN would pass the "<= 0" test.
    if (!std::isfinite(settings.Seconds) || settings.Seconds <= 0.0)
        return Failure("the movie must last longer than 0 seconds");
    if (settings.FramesPerSecond < 1 || settings.FramesPerSecond > LargestFramesPerSecond)
        return Failure("the frame rate must be a whole number from 1 to " +
                       std::to_string(LargestFramesPerSecond));
    // Rounding the frame count: 10 s at 30 fps gives 300 frames, and 0.05 s at 30 fps gives
    // round(1.5) = 2.
    const double frames = std::round(settings.Seconds * settings.FramesPerSecond);
    if (frames < 2)
        return Failure("the movie needs at least 2 frames; " + std::to_string(settings.Seconds) +
                       " seconds at " + std::to_string(settings.FramesPerSecond) +
                       " frames per second make fewer");
    // The comparison is made while the count is still a double, so the later cast to size_t cannot
    // overflow.
    if (frames > static_cast<double>(LargestFrameCount))
        return Failure("the movie would have more than " + std::to_string(LargestFrameCount) +
                       " frames");

    const std::string toText = fractal.Magnific.Get();
    const auto to = MagnificationOfText(toText);
    if (!to || !std::isfinite(*to) || *to <= 0.0)
        return Failure("the fractal's magnification " + Quoted(toText) +
                       " is not a positive number");
    const auto from = MagnificationOfText(settings.From);
    if (!from || !std::isfinite(*from) || *from <= 0.0)
        return Failure("the starting magnification " + Quoted(settings.From) +
                       " is not a positive number");
    // FROM must be strictly below TO so that there is at least one doubling. Then there are at
    // least two keyframes, and every middle frame has both an outer and an inner one.
    if (*from >= *to)
        return Failure("the starting magnification " + Quoted(settings.From) +
                       " must be below the fractal's magnification " + Quoted(toText));

    ImageSize size;
    if (settings.FrameSize) {
        size = *settings.FrameSize;
    } else {
        const auto own = ImageSizeForTexts(fractal.Width.Get(), fractal.Height.Get());
        if (!own)
            return Failure("the fractal's size " + fractal.Width.Get() + " x " +
                           fractal.Height.Get() + " is not a whole number of pixels");
        size = *own;
    }
    if (size.Width < SmallestFrameSide || size.Height < SmallestFrameSide ||
        size.Width > LargestFrameSide || size.Height > LargestFrameSide)
        return Failure("the frame size must be from " + std::to_string(SmallestFrameSide) + " to " +
                       std::to_string(LargestFrameSide) + " pixels on each side");

    ZoomMoviePlan plan;
    plan.frameCount_ = static_cast<std::size_t>(frames);
    plan.frameSize_ = size;
    plan.framesPerSecond_ = settings.FramesPerSecond;
    plan.from_ = *from;
    plan.to_ = *to;

    // Keyframes halve the magnification from TO down to FROM or below, so that the deepest
    // keyframe shows exactly the fractal's view and every frame lies between two of them.
    int doublings = 0;
    // Example: TO 100 and FROM 0.4 give 8 doublings, since 100 / 2^8 = 0.390625 is the first step
    // at or below 0.4. The keyframes then run 0.390625, 0.78125, … 50, 100, nine in all.
    while (std::ldexp(*to, -doublings) > *from)
        ++doublings;
    for (int k = 0; k <= doublings; ++k)
        plan.keyMagnifications_.push_back(std::ldexp(*to, k - doublings));

    // Which keyframes the middle frames need, in order of magnification.
    std::set<std::size_t> used;
    // Only middle frames are counted, because the first and last frames are drawn directly.
    for (std::size_t i = 1; i + 1 < plan.frameCount_; ++i) {
        const std::size_t outer = plan.OuterKeyframeOf(plan.FrameMagnification(i));
        used.insert(outer);
        used.insert(outer + 1);
    }

    // Picture 0 is the first frame: the fractal at FROM, at the frame size.
    plan.pictures_.push_back({fractal, *from, size});
    // The user's own text where the field holds it, so that the first frame is that view.
    plan.pictures_.back().Record.Magnific =
        settings.From.size() <= decltype(fractal.Magnific)::capacity ? settings.From
                                                                     : MagnificationText(*from);
    plan.pictures_.back().Record.Width = std::to_string(size.Width);
    plan.pictures_.back().Record.Height = std::to_string(size.Height);
    // Entries for unused keyframes stay 0 and are never read. SourcesOf uses the same
    // OuterKeyframeOf that filled `used`.
    plan.pictureOfKeyframe_.assign(plan.keyMagnifications_.size(), 0);
    // Keyframes are drawn at twice the frame size, for example 1280 x 720 for 640 x 360 frames.
    const ImageSize keySize{2 * size.Width, 2 * size.Height};
    // The set iterates in ascending order, so keyframe pictures are listed from least to most
    // magnified.
    for (const std::size_t keyframe : used) {
        const double magnification = plan.keyMagnifications_[keyframe];
        plan.pictureOfKeyframe_[keyframe] = plan.pictures_.size();
        plan.pictures_.push_back(
            {WithMagnificationAndSize(fractal, magnification, keySize), magnification, keySize});
    }
    // The deepest keyframe and the last frame keep the fractal's own text: its exact view.
    if (used.count(plan.keyMagnifications_.size() - 1))
        plan.pictures_[plan.pictureOfKeyframe_.back()].Record.Magnific = toText;
    // The last picture is the fractal exactly as given, apart from Width and Height.
    plan.pictures_.push_back({fractal, *to, size});
    plan.pictures_.back().Record.Width = std::to_string(size.Width);
    plan.pictures_.back().Record.Height = std::to_string(size.Height);
    return {std::move(plan), {}};
}

// Computed in long double. Example with 3 frames, FROM 0.4 and TO 100: frame 1 has share 0.5 and
// gets 0.4 * sqrt(250) ≈ 6.32.
double ZoomMoviePlan::FrameMagnification(std::size_t frame) const {
    if (frame == 0) return from_;
    // The last frame returns TO itself rather than the result of powl, which might round away from
    // it.
    if (frame + 1 >= frameCount_) return to_;
    const long double share =
        static_cast<long double>(frame) / static_cast<long double>(frameCount_ - 1);
    const long double ratio = static_cast<long double>(to_) / static_cast<long double>(from_);
    return static_cast<double>(static_cast<long double>(from_) * powl(ratio, share));
}

// With the keys above, 6.32 stops at k = 5 (3.125 < 6.25 ≤ 6.32), giving outer 6.25 and inner
// 12.5.
std::size_t ZoomMoviePlan::OuterKeyframeOf(double magnification) const {
    // The last keyframe at or below the magnification, never the deepest one (it has no inner).
    std::size_t k = 0;
    // The test k + 2 < size keeps k at most size - 2, so k + 1 is always a valid inner keyframe.
    while (k + 2 < keyMagnifications_.size() && keyMagnifications_[k + 1] <= magnification)
        ++k;
    return k;
}

// Keyframe indices are turned into picture indices. The outer keyframe's inner partner is always
// the next one up, at twice the magnification.
FrameSources ZoomMoviePlan::SourcesOf(std::size_t frame) const {
    const std::size_t outer = OuterKeyframeOf(FrameMagnification(frame));
    return {pictureOfKeyframe_[outer], pictureOfKeyframe_[outer + 1]};
}
