// Deep views at 1e20 and 1e26, 1024 x 768, drawn on the deep path; the cost of one pass there
// against the 80-bit kernel's.
#include "Scenes.h"

#include "engine/DrawingPreparation.h"
#include "engine/ImageBuffer.h"
#include "engine/Kernel.h"
#include "engine/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

// This thread's processor time in seconds: the machine is shared, and one thread's own time is
// what a pass costs.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Nanoseconds per pass of the classic 80-bit kernel (one point at a time, every pass) on a
// point that never escapes.
double ClassicNanosecondsPerPass() {
    WorkingValues values;
    values.IterLimit = 64000;
    values.ColorCount = 16000;
    const double start = ThreadSeconds();
    constexpr int Points = 40;
    for (int i = 0; i < Points; ++i)
        benchmark::DoNotOptimize(IterateOrbit(values, -0.1, 0.1 + i * 1e-4, CycleCheck::Off));
    return (ThreadSeconds() - start) * 1e9 / (Points * 64000.0);
}

// Arguments: scene. One thread (the pool's only thread is this one), so that its processor
// time is the drawing's.
void BM_DeepScene(benchmark::State& state) {
    const BenchScene scene = DeepBenchScenes()[static_cast<std::size_t>(state.range(0))];
    FractalRecord record = scene.record;
    ParameterTexts texts = TextsFromRecord(record);
    EngineState engine;
    ImageBuffer image;
    const double preparing = ThreadSeconds();
    const DrawingPreparation drawing =
        PrepareDrawing(texts, record, engine, [&](int w, int h) { return image.Resize(w, h); });
    // The reference orbit is computed here; its time belongs to the drawing.
    const double referenceSeconds = ThreadSeconds() - preparing;
    if (!drawing.Ready || !engine.View.Deep) {
        state.SkipWithError("the scene is not drawn on the deep path");
        return;
    }
    WorkerPool pool(1);
    double seconds = 0.0, passes = 0.0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        image.Resize(engine.View.ImageWidth, engine.View.ImageHeight);
        Scanner scanner(image, engine.Values, engine.View, drawing.Palette, drawing.ScanRefinement,
                        pool);
        while (!scanner.Finished())
            scanner.Advance(1 << 30);
        benchmark::DoNotOptimize(image.Pixels().data());
        seconds += ThreadSeconds() - start;
        passes += static_cast<double>(scanner.Tally().Passes);
        state.counters["points"] = static_cast<double>(scanner.PointsComputed());
        state.counters["passes"] = static_cast<double>(scanner.Tally().Passes);
    }
    const double deepNs = (seconds + referenceSeconds * state.iterations()) * 1e9 / passes;
    const double classicNs = ClassicNanosecondsPerPass();
    state.counters["deep_ns_per_pass"] = deepNs;
    state.counters["classic_ns_per_pass"] = classicNs;
    state.counters["relative_cost"] = deepNs / classicNs;
    state.SetLabel(scene.name);
}

BENCHMARK(BM_DeepScene)
    ->ArgName("scene")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
