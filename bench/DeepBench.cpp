// Deep views at 1e20 and 1e26, 1024 x 768, drawn on the deep path; the cost of one pass there
// against the 80-bit kernel's.
#include "bench/Scenes.h"

#include "core/engine/DrawingPreparation.h"
#include "core/engine/ImageBuffer.h"
#include "core/engine/Kernel.h"
#include "core/engine/WorkerPool.h"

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

// Draws the scene once on one thread; the processor time per pass, the reference orbit (made in
// the preparation) included, and the passes.
struct Drawing {
    double nanosecondsPerPass = 0.0;
    double passes = 0.0;
    double points = 0.0;
    bool deep = false;
};

Drawing DrawOnce(const BenchScene& scene, bool deepZoom) {
    FractalRecord record = scene.record;
    ParameterTexts texts = TextsFromRecord(record);
    EngineState engine;
    engine.DeepZoom = deepZoom;
    ImageBuffer image;
    WorkerPool pool(1);
    const double start = ThreadSeconds();
    const DrawingPreparation drawing =
        PrepareDrawing(texts, record, engine, [&](int w, int h) { return image.Resize(w, h); });
    Drawing result;
    if (!drawing.Ready) return result;
    Scanner scanner(image, engine.Values, engine.View, drawing.Palette, drawing.ScanRefinement,
                    pool);
    while (!scanner.Finished())
        scanner.Advance(1 << 30);
    benchmark::DoNotOptimize(image.Pixels().data());
    result.passes = static_cast<double>(scanner.Tally().Passes);
    result.points = static_cast<double>(scanner.PointsComputed());
    result.nanosecondsPerPass = (ThreadSeconds() - start) * 1e9 / result.passes;
    result.deep = scanner.Deep();
    return result;
}

// Arguments: scene. One thread (the pool's only thread is this one), so that its processor
// time is the drawing's.
void BM_DeepScene(benchmark::State& state) {
    const BenchScene scene = DeepBenchScenes()[static_cast<std::size_t>(state.range(0))];
    Drawing deep;
    for (auto _ : state)
        deep = DrawOnce(scene, true);
    if (!deep.deep) {
        state.SkipWithError("the scene is not drawn on the deep path");
        return;
    }
    // The same view drawn by the 80-bit kernel (the classic picture, blocks at this depth), with
    // the same scan: what one of its passes costs.
    const Drawing classic = DrawOnce(scene, false);
    state.counters["points"] = deep.points;
    state.counters["passes"] = deep.passes;
    state.counters["deep_ns_per_pass"] = deep.nanosecondsPerPass;
    state.counters["classic_ns_per_pass"] = classic.nanosecondsPerPass;
    state.counters["relative_cost"] = deep.nanosecondsPerPass / classic.nanosecondsPerPass;
    state.SetLabel(scene.name);
}

BENCHMARK(BM_DeepScene)
    ->ArgName("scene")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
