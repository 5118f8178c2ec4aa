// The frames of a movie in order, from its pictures: the first and the last as drawn, the rest
// resampled, each picture asked for once, and failures passed on.
#include "core/movie/ZoomMovieMaker.h"

#include "core/engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

FractalRecord Fractal() {
    FractalRecord record = StartingRecord("test");
    record.Magnific = "100";
    record.Width = "40";
    record.Height = "30";
    return record;
}

// Every picture one colour of its own, so that a frame shows which pictures it came from.
Color ColourOf(std::size_t picture) {
    return MakeColor(static_cast<std::uint32_t>(10 * picture), 100, 200);
}

class MovieRun {
public:
    explicit MovieRun(ZoomMovieSettings settings)
        : plan(*ZoomMoviePlan::Make(Fractal(), settings).Plan) {}

    MovieOutcome Make(std::size_t failingPicture = SIZE_MAX, std::size_t failingFrame = SIZE_MAX) {
        WorkerPool pool(2);
        return MakeZoomMovie(
            plan,
            [&](std::size_t picture) -> std::optional<ImageBuffer> {
                asked.push_back(picture);
                if (picture == failingPicture) return std::nullopt;
                ImageBuffer image;
                const ImageSize size = plan.Pictures()[picture].Size;
                image.Resize(size.Width, size.Height);
                image.Fill(0, 0, size.Width, size.Height, ColourOf(picture));
                return image;
            },
            [&](std::size_t frame, const ImageBuffer& image) {
                if (frame == failingFrame) return false;
                frames.push_back(frame);
                images.push_back(image);
                return true;
            },
            &pool);
    }

    ZoomMoviePlan plan;
    std::vector<std::size_t> asked;
    std::vector<std::size_t> frames;
    std::vector<ImageBuffer> images;
};

TEST(ZoomMovieMaker, MakesEveryFrameInOrderAskingForEachPictureOnceInOrder) {
    MovieRun run({2.0, 10, "0.4", std::nullopt});
    ASSERT_EQ(run.Make(), MovieOutcome::Made);
    ASSERT_EQ(run.frames.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(run.frames[i], i);
        EXPECT_EQ(run.images[i].Width(), 40);
        EXPECT_EQ(run.images[i].Height(), 30);
    }
    std::vector<std::size_t> inOrder(run.plan.Pictures().size());
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = i;
    EXPECT_EQ(run.asked, inOrder);

    // The first and the last frame are their pictures; a middle one its outer keyframe's
    // colour at the edge and its inner one's in the middle.
    EXPECT_EQ(run.images.front().Get(20, 15), ColourOf(run.plan.FirstFramePicture()));
    EXPECT_EQ(run.images.back().Get(0, 0), ColourOf(run.plan.LastFramePicture()));
    const FrameSources sources = run.plan.SourcesOf(7);
    EXPECT_EQ(run.images[7].Get(0, 0), ColourOf(sources.Outer));
    EXPECT_EQ(run.images[7].Get(20, 15), ColourOf(sources.Inner));
}

TEST(ZoomMovieMaker, AMissingPictureOrAFailedFrameEndsTheMovie) {
    MovieRun missingKeyframe({2.0, 10, "0.4", std::nullopt});
    EXPECT_EQ(missingKeyframe.Make(3), MovieOutcome::SourceFailed);
    EXPECT_EQ(missingKeyframe.asked.back(), 3u);

    MovieRun missingLast({2.0, 10, "0.4", std::nullopt});
    EXPECT_EQ(missingLast.Make(missingLast.plan.LastFramePicture()), MovieOutcome::SourceFailed);
    EXPECT_EQ(missingLast.frames.size(), 19u);

    MovieRun failedWrite({2.0, 10, "0.4", std::nullopt});
    EXPECT_EQ(failedWrite.Make(SIZE_MAX, 5), MovieOutcome::SinkFailed);
    EXPECT_EQ(failedWrite.frames.size(), 5u);
}

} // namespace
