// A zoom movie against its alternatives: 10 seconds at 30 frames per second, 640 x 480, from
// magnification 0.4 into the seahorse valley at 1e12 (1000 iterations). Three ways, each once,
// all threads; "CPU" is the process's time over all threads, steadier than the wall clock on
// a shared machine:
//   BM_ZoomMovie/0          the movie as made: keyframes drawn, frames resampled (not encoded)
//   BM_ZoomMovie/1          its keyframes (and first and last frame) drawn, nothing else
//   BM_ZoomMovie/2          every frame drawn exactly, as a movie without keyframes would be
//   BM_ZoomMovieEncoding/N  the movie into an MP4 (0) or a WebM (1) file, all included
// Run: build/bench/quintara_movie_bench --benchmark_filter=ZoomMovie
#include "cli/RecordRenderer.h"
#include "cli/ZoomMovieJob.h"
#include "core/engine/WorkerPool.h"
#include "core/movie/ZoomMovieMaker.h"
#include "core/movie/ZoomMoviePlan.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

enum Way { Movie, KeyframesOnly, EveryFrameExactly };

FractalRecord Seahorse() {
    FractalRecord record = StartingRecord("");
    record.CenterR = "-0.743643887037151";
    record.CenterI = "0.131825904205330";
    record.Magnific = "1e12";
    record.Iteract = "1000";
    return record;
}

ZoomMoviePlan Plan() {
    return *ZoomMoviePlan::Make(Seahorse(), {10.0, 30, "0.4", ImageSize{640, 480}}).Plan;
}

ImageBuffer Draw(const FractalRecord& record, WorkerPool& pool) {
    return RenderRecord(record, pool, {}).Image;
}

void BM_ZoomMovie(benchmark::State& state) {
    const ZoomMoviePlan plan = Plan();
    WorkerPool pool;
    for (auto _ : state) {
        switch (static_cast<Way>(state.range(0))) {
        case Movie: {
            const auto source = [&](std::size_t picture) -> std::optional<ImageBuffer> {
                return Draw(plan.Pictures()[picture].Record, pool);
            };
            const auto sink = [](std::size_t, const ImageBuffer& image) {
                benchmark::DoNotOptimize(image.Pixels().data());
                return true;
            };
            if (MakeZoomMovie(plan, source, sink, &pool) != MovieOutcome::Made)
                state.SkipWithError("the movie failed");
            break;
        }
        case KeyframesOnly:
            for (const PlannedPicture& picture : plan.Pictures())
                benchmark::DoNotOptimize(Draw(picture.Record, pool).Pixels().data());
            break;
        case EveryFrameExactly:
            for (std::size_t frame = 0; frame < plan.FrameCount(); ++frame) {
                const FractalRecord record = WithMagnificationAndSize(
                    Seahorse(), plan.FrameMagnification(frame), plan.FrameSize());
                benchmark::DoNotOptimize(Draw(record, pool).Pixels().data());
            }
            break;
        }
    }
    state.counters["frames"] = static_cast<double>(plan.FrameCount());
    state.counters["pictures"] = static_cast<double>(
        state.range(0) == EveryFrameExactly ? plan.FrameCount() : plan.Pictures().size());
}
BENCHMARK(BM_ZoomMovie)
    ->Arg(Movie)
    ->Arg(KeyframesOnly)
    ->Arg(EveryFrameExactly)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ZoomMovieEncoding(benchmark::State& state) {
    const ZoomMoviePlan plan = Plan();
    const bool mp4 = state.range(0) == 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("quintara-movie-bench-" + std::to_string(::getpid()) + (mp4 ? ".mp4" : ".webm"));
    WorkerPool pool;
    for (auto _ : state) {
        const ZoomMovieJobResult result =
            MakeZoomMovieFile(plan, path, mp4 ? MovieOutputKind::Mp4 : MovieOutputKind::WebM,
                              std::nullopt, true, pool, {});
        if (result.Status != ZoomMovieJobStatus::Done) state.SkipWithError(result.Message.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_ZoomMovieEncoding)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
