// Frames made from keyframes by an area filter, the inner keyframe blended in.
#include "core/movie/FrameResampler.h"

#include "core/engine/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <new>
#include <vector>

namespace {

// The inner keyframe fades in over this share of its own height (or width) inside its edge:
// wide enough that the change of sharpness is not seen, narrow enough to use most of it.
constexpr double FadeShare = 1.0 / 16.0;

// The taps of one axis: for each frame index, the keyframe indices and area weights.
struct AxisTaps {
    std::vector<int> First;     // the first keyframe index of each frame index
    std::vector<int> Count;     // how many follow
    std::vector<int> Offset;    // where its weights start in Weights
    std::vector<float> Weights; // normalised to sum 1
    int Lowest = 0;             // the lowest and highest keyframe index any tap reads
    int Highest = -1;
};

// The footprint of frame index j on the keyframe axis: a frame pixel covers `scale` keyframe
// pixels around the point the drawing samples, and keyframe pixel q covers [q - 1/2, q + 1/2].
struct Footprint {
    double Low, High;
};

Footprint FootprintOf(int j, int frameSize, int keySize, double scale) {
    const double centre = keySize / 2.0 + (j - frameSize / 2.0) * scale;
    return {centre - scale / 2.0, centre + scale / 2.0};
}

void Call(WorkerPool* pool, std::size_t count, const std::function<void(std::size_t)>& task) {
    if (pool) {
        pool->ForEach(count, task);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
    }
}

// The taps for frame indices [from, to).
AxisTaps AreaTaps(int from, int to, int frameSize, int keySize, double scale) {
    AxisTaps taps;
    taps.Lowest = keySize;
    for (int j = from; j < to; ++j) {
        const Footprint f = FootprintOf(j, frameSize, keySize, scale);
        const int first = std::max(0, static_cast<int>(std::floor(f.Low + 0.5)));
        const int last = std::min(keySize - 1, static_cast<int>(std::ceil(f.High - 0.5)));
        taps.Offset.push_back(static_cast<int>(taps.Weights.size()));
        double total = 0.0;
        std::vector<double> weights;
        for (int q = first; q <= last; ++q) {
            const double overlap = std::min(f.High, q + 0.5) - std::max(f.Low, q - 0.5);
            weights.push_back(std::max(overlap, 0.0));
            total += weights.back();
        }
        if (total > 0.0) {
            taps.First.push_back(first);
            taps.Count.push_back(static_cast<int>(weights.size()));
            for (double w : weights)
                taps.Weights.push_back(static_cast<float>(w / total));
        } else {
            // Wholly outside the keyframe (only a rounding away from its edge): the edge pixel.
            const int edge = std::clamp(static_cast<int>(std::lround(f.Low)), 0, keySize - 1);
            taps.First.push_back(edge);
            taps.Count.push_back(1);
            taps.Weights.push_back(1.0f);
        }
        taps.Lowest = std::min(taps.Lowest, taps.First.back());
        taps.Highest = std::max(taps.Highest, taps.First.back() + taps.Count.back() - 1);
    }
    return taps;
}

// Red, green and blue of a region of the frame, as floats.
struct FloatPicture {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<float> Channels; // three per pixel, row by row

    float* Row(int y) { return Channels.data() + static_cast<std::size_t>(y - Top) * Width * 3; }
};

// The keyframe filtered onto frame columns [left, right) and rows [top, bottom).
FloatPicture Resample(const ScaledKeyframe& keyframe, ImageSize frame, int left, int right, int top,
                      int bottom, WorkerPool* pool) {
    const ImageBuffer& picture = *keyframe.Picture;
    const AxisTaps columns = AreaTaps(left, right, frame.Width, picture.Width(), keyframe.Scale);
    const AxisTaps rows = AreaTaps(top, bottom, frame.Height, picture.Height(), keyframe.Scale);
    const int width = right - left;

    // Across first, for every keyframe row the frame rows read.
    const int keyRows = rows.Highest - rows.Lowest + 1;
    std::vector<float> across(static_cast<std::size_t>(keyRows) * width * 3);
    const Color* pixels = picture.Pixels().data();
    Call(pool, static_cast<std::size_t>(keyRows), [&](std::size_t r) {
        const Color* line = pixels + (rows.Lowest + r) * static_cast<std::size_t>(picture.Width());
        float* out = across.data() + r * width * 3;
        for (int x = 0; x < width; ++x) {
            float red = 0, green = 0, blue = 0;
            const float* w = columns.Weights.data() + columns.Offset[x];
            const Color* in = line + columns.First[x];
            for (int t = 0; t < columns.Count[x]; ++t) {
                red += w[t] * static_cast<float>(RedOf(in[t]));
                green += w[t] * static_cast<float>(GreenOf(in[t]));
                blue += w[t] * static_cast<float>(BlueOf(in[t]));
            }
            out[3 * x] = red;
            out[3 * x + 1] = green;
            out[3 * x + 2] = blue;
        }
    });

    // Then down.
    FloatPicture result{left, top, width, bottom - top, {}};
    result.Channels.resize(static_cast<std::size_t>(result.Width) * result.Height * 3);
    Call(pool, static_cast<std::size_t>(result.Height), [&](std::size_t y) {
        float* out = result.Channels.data() + y * width * 3;
        const float* w = rows.Weights.data() + rows.Offset[y];
        for (int t = 0; t < rows.Count[y]; ++t) {
            const float* in = across.data() +
                              static_cast<std::size_t>(rows.First[y] + t - rows.Lowest) * width * 3;
            for (int i = 0; i < width * 3; ++i)
                out[i] += w[t] * in[i];
        }
    });
    return result;
}

// How much of the inner keyframe each frame index of one axis takes: 0 where its footprint
// leaves the keyframe, rising to 1 over the fade margin inside the keyframe's edge.
std::vector<float> InnerShare(int frameSize, int keySize, double scale) {
    std::vector<float> share(static_cast<std::size_t>(frameSize));
    const double fade = std::max(1.0, keySize * FadeShare);
    for (int j = 0; j < frameSize; ++j) {
        const Footprint f = FootprintOf(j, frameSize, keySize, scale);
        const double inside = std::min(f.Low + 0.5, keySize - 0.5 - f.High);
        share[static_cast<std::size_t>(j)] =
            static_cast<float>(std::clamp(inside / fade, 0.0, 1.0));
    }
    return share;
}

ImageBuffer FrameBuffer(ImageSize frame) {
    ImageBuffer buffer;
    if (!buffer.Resize(frame.Width, frame.Height)) throw std::bad_alloc();
    return buffer;
}

std::uint32_t ToByte(float value) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The frame indices [first, end) where share is above 0.
std::pair<int, int> NonZeroSpan(const std::vector<float>& share) {
    int first = 0, end = static_cast<int>(share.size());
    while (first < end && share[static_cast<std::size_t>(first)] <= 0.0f)
        ++first;
    while (end > first && share[static_cast<std::size_t>(end - 1)] <= 0.0f)
        --end;
    return {first, end};
}

} // namespace

double KeyframeScale(int keyHeight, double keyMagnification, int frameHeight,
                     double frameMagnification) {
    return (static_cast<double>(keyHeight) * keyMagnification) /
           (static_cast<double>(frameHeight) * frameMagnification);
}

ImageBuffer ResampleKeyframe(const ScaledKeyframe& keyframe, ImageSize frame, WorkerPool* pool) {
    FloatPicture picture = Resample(keyframe, frame, 0, frame.Width, 0, frame.Height, pool);
    ImageBuffer result = FrameBuffer(frame);
    for (int y = 0; y < frame.Height; ++y) {
        const float* row = picture.Row(y);
        for (int x = 0; x < frame.Width; ++x)
            result.Set(
                x, y,
                MakeColor(ToByte(row[3 * x]), ToByte(row[3 * x + 1]), ToByte(row[3 * x + 2])));
    }
    return result;
}

ImageBuffer MakeFrame(const ScaledKeyframe& outer, const ScaledKeyframe& inner, ImageSize frame,
                      WorkerPool* pool) {
    FloatPicture outerPicture = Resample(outer, frame, 0, frame.Width, 0, frame.Height, pool);
    const std::vector<float> columnShare =
        InnerShare(frame.Width, inner.Picture->Width(), inner.Scale);
    const std::vector<float> rowShare =
        InnerShare(frame.Height, inner.Picture->Height(), inner.Scale);
    const auto [left, right] = NonZeroSpan(columnShare);
    const auto [top, bottom] = NonZeroSpan(rowShare);
    FloatPicture innerPicture;
    if (left < right && top < bottom)
        innerPicture = Resample(inner, frame, left, right, top, bottom, pool);

    ImageBuffer result = FrameBuffer(frame);
    for (int y = 0; y < frame.Height; ++y) {
        const float* out = outerPicture.Row(y);
        const bool innerRow = y >= top && y < bottom;
        const float* in = innerRow ? innerPicture.Row(y) : nullptr;
        for (int x = 0; x < frame.Width; ++x) {
            float channels[3] = {out[3 * x], out[3 * x + 1], out[3 * x + 2]};
            if (innerRow && x >= left && x < right) {
                const float share = columnShare[static_cast<std::size_t>(x)] *
                                    rowShare[static_cast<std::size_t>(y)];
                const float* from = in + 3 * (x - left);
                for (int c = 0; c < 3; ++c)
                    channels[c] = channels[c] * (1.0f - share) + from[c] * share;
            }
            result.Set(x, y,
                       MakeColor(ToByte(channels[0]), ToByte(channels[1]), ToByte(channels[2])));
        }
    }
    return result;
}
