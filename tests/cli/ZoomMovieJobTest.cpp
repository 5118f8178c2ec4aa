// The movie job's keyframe folder: pictures found there are used instead of drawn, and
// pictures drawn are put there.
#include "cli/ZoomMovieJob.h"
#include "core/engine/WorkerPool.h"
#include "core/movie/KeyframeFolder.h"
#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

namespace {

using ZoomMovieJob = files_on_disk::FilesOnDisk;

// A small 48x36 view at magnification 3000 with 300 iterations keeps each movie quick.
FractalRecord Fractal() {
    FractalRecord record = StartingRecord("test");
    record.CenterR = "-0.743643887037151";
    record.CenterI = "0.131825904205330";
    record.Magnific = "3000";
    record.Width = "48";
    record.Height = "36";
    record.Iteract = "300";
    return record;
}

TEST_F(ZoomMovieJob, KeyframesInTheFolderAreTakenInsteadOfDrawn) {
    // One second at 10 fps gives ten frames.
    const ZoomMoviePlan plan = *ZoomMoviePlan::Make(Fractal(), {1.0, 10, "0.4", {}}).Plan;
    WorkerPool pool(2);
    // Makes a PNG folder movie with "keys" as the keyframe folder and default callbacks. The first
    // run draws every picture the plan needs and keeps them all.
    const auto make = [&](const char* frames) {
        return MakeZoomMovieFile(plan, dir / frames, MovieOutputKind::PngFolder, dir / "keys", true,
                                 pool, {})
            .Status;
    };
    ASSERT_EQ(make("first"), ZoomMovieJobStatus::Done);
    ASSERT_EQ(files_on_disk::NamesIn(dir / "keys").size(), plan.Pictures().size());

    // Every kept picture replaced by one flat colour: the movie made again shows only that.
    constexpr Color Flat = MakeColor(12, 34, 56);
    // Each replacement has the size the plan gives picture i. A flat picture proves a kept picture
    // was read rather than drawn.
    for (std::size_t i = 0; i < plan.Pictures().size(); ++i) {
        ImageBuffer flat;
        flat.Resize(plan.Pictures()[i].Size.Width, plan.Pictures()[i].Size.Height);
        flat.Fill(0, 0, flat.Width(), flat.Height(), Flat);
        ASSERT_TRUE(WriteKeyframe(dir / "keys", plan, i, flat).Written());
    }
    ASSERT_EQ(make("second"), ZoomMovieJobStatus::Done);
    for (const std::string& name : files_on_disk::NamesIn(dir / "second")) {
        const auto frame = ReadPngFile(dir / "second" / name);
        ASSERT_TRUE(frame) << name;
        for (Color pixel : frame->Pixels())
            ASSERT_EQ(pixel, Flat) << name;
    }
    EXPECT_EQ(files_on_disk::NamesIn(dir / "second").size(), 10u);
}

// ShouldStop returns true from its 41st call on. The job must then report Stopped and leave dir
// empty, with no movie and no keyframe folder.
TEST_F(ZoomMovieJob, StoppingEndsTheJobAndWritesNoMovie) {
    const ZoomMoviePlan plan = *ZoomMoviePlan::Make(Fractal(), {1.0, 10, "0.4", {}}).Plan;
    WorkerPool pool(2);
    int asked = 0;
    ZoomMovieJobCallbacks callbacks;
    // Stops while the third picture is being drawn or asked for.
    callbacks.ShouldStop = [&asked] { return ++asked > 40; };
    const ZoomMovieJobResult result = MakeZoomMovieFile(
        plan, dir / "stopped.mp4", MovieOutputKind::Mp4, std::nullopt, true, pool, callbacks);
    EXPECT_EQ(result.Status, ZoomMovieJobStatus::Stopped);
    EXPECT_TRUE(files_on_disk::NamesIn(dir).empty());
}

} // namespace
