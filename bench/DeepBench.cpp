// Deep views at 1e20 and 1e26, 1024 x 768, drawn on the deep path; the cost of one pass there
// against the 80-bit kernel's.
#include "Scenes.h"

#include "engine/DrawingPreparation.h"
#include "engine/ImageBuffer.h"
#include "engine/Kernel.h"
#include "engine/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Nanoseconds per pass of the classic 80-bit kernel (one point at a time, every pass) on a
// point that never escapes.
double ClassicNanosecondsPerPass() {
    WorkingValues values;
    values.IterLimit = 64000;
    values.ColorCount = 16000;
    const auto start = std::chrono::steady_clock::now();
    constexpr int Points = 40;
    for (int i = 0; i < Points; ++i)
        benchmark::DoNotOptimize(IterateOrbit(values, -0.1, 0.1 + i * 1e-4, CycleCheck::Off));
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / (Points * 64000.0);
}

// Arguments: scene, threads (0: all).
void BM_DeepScene(benchmark::State& state) {
    const BenchScene scene = DeepBenchScenes()[static_cast<std::size_t>(state.range(0))];
    FractalRecord record = scene.record;
    ParameterTexts texts = TextsFromRecord(record);
    EngineState engine;
    ImageBuffer image;
    const DrawingPreparation drawing =
        PrepareDrawing(texts, record, engine, [&](int w, int h) { return image.Resize(w, h); });
    if (!drawing.Ready || !engine.View.Deep) {
        state.SkipWithError("the scene is not drawn on the deep path");
        return;
    }
    WorkerPool pool(static_cast<int>(state.range(1)));
    double seconds = 0.0, passes = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        image.Resize(engine.View.ImageWidth, engine.View.ImageHeight);
        Scanner scanner(image, engine.Values, engine.View, drawing.Palette, drawing.ScanRefinement,
                        pool);
        while (!scanner.Finished())
            scanner.Advance(1 << 30);
        benchmark::DoNotOptimize(image.Pixels().data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        passes += static_cast<double>(scanner.Tally().Passes);
        state.counters["points"] = static_cast<double>(scanner.PointsComputed());
        state.counters["passes"] = static_cast<double>(scanner.Tally().Passes);
    }
    // Per pass and per thread, so that the ratio compares like with like.
    const double deepNs = seconds * 1e9 * pool.Threads() / passes;
    const double classicNs = ClassicNanosecondsPerPass();
    state.counters["deep_ns_per_pass"] = deepNs;
    state.counters["classic_ns_per_pass"] = classicNs;
    state.counters["relative_cost"] = deepNs / classicNs;
    state.SetLabel(std::string(scene.name) + ", " + std::to_string(pool.Threads()) + " thread(s)");
}

BENCHMARK(BM_DeepScene)
    ->ArgNames({"scene", "threads"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
