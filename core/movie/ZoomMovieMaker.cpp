// The frames of a zoom movie, in order.
#include "core/movie/ZoomMovieMaker.h"

#include "core/movie/FrameResampler.h"

#include <map>

namespace {

bool HasSize(const ImageBuffer& image, ImageSize size) {
    return image.Width() == size.Width && image.Height() == size.Height;
}

} // namespace

MovieOutcome MakeZoomMovie(const ZoomMoviePlan& plan, const PictureSource& source,
                           const FrameSink& sink, WorkerPool* pool) {
    const auto& pictures = plan.Pictures();
    const auto fetch = [&](std::size_t index) -> std::optional<ImageBuffer> {
        auto picture = source(index);
        if (!picture || !HasSize(*picture, pictures[index].Size)) return std::nullopt;
        return picture;
    };

    // The first frame's picture is asked for first and the last frame's last, so that a source
    // that draws goes through the plan in order.
    {
        const auto first = fetch(plan.FirstFramePicture());
        if (!first) return MovieOutcome::SourceFailed;
        if (!sink(0, *first)) return MovieOutcome::SinkFailed;
    }

    std::map<std::size_t, ImageBuffer> keyframes; // by picture index
    const ImageSize frameSize = plan.FrameSize();
    for (std::size_t frame = 1; frame + 1 < plan.FrameCount(); ++frame) {
        const FrameSources sources = plan.SourcesOf(frame);
        // Frames only ever move inwards: keyframes outside this one are done with.
        keyframes.erase(keyframes.begin(), keyframes.lower_bound(sources.Outer));
        for (std::size_t index : {sources.Outer, sources.Inner}) {
            if (keyframes.count(index)) continue;
            auto picture = fetch(index);
            if (!picture) return MovieOutcome::SourceFailed;
            keyframes.emplace(index, std::move(*picture));
        }
        const double magnification = plan.FrameMagnification(frame);
        const auto scaled = [&](std::size_t index) {
            const PlannedPicture& planned = pictures[index];
            return ScaledKeyframe{&keyframes.at(index),
                                  KeyframeScale(planned.Size.Height, planned.Magnification,
                                                frameSize.Height, magnification)};
        };
        const ImageBuffer image =
            MakeFrame(scaled(sources.Outer), scaled(sources.Inner), frameSize, pool);
        if (!sink(frame, image)) return MovieOutcome::SinkFailed;
    }

    keyframes.clear();
    const auto last = fetch(plan.LastFramePicture());
    if (!last) return MovieOutcome::SourceFailed;
    if (!sink(plan.FrameCount() - 1, *last)) return MovieOutcome::SinkFailed;
    return MovieOutcome::Made;
}
