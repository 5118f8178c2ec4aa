// Whole drawings of the scenes S1-S4 through the scanner, with one thread and with all.
#include "bench/Scenes.h"

#include "core/engine/DrawingPreparation.h"
#include "core/engine/ImageBuffer.h"
#include "core/engine/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// The three ways a scene is measured: the plain path (single-point kernel, every pass, one
// thread), the fast kernel on one thread, and the fast kernel on all threads.
enum Path { PlainOneThread, FastOneThread, FastAllThreads };

// Arguments: scene index 0..3, path.
void BM_Scene(benchmark::State& state) {
    const BenchScene scene = BenchScenes()[state.range(0)];
    FractalRecord record = scene.record;
    ParameterTexts texts = TextsFromRecord(record);
    EngineState engine;
    ImageBuffer image;
    const DrawingPreparation drawing =
        PrepareDrawing(texts, record, engine, [&](int w, int h) { return image.Resize(w, h); });
    if (!drawing.Ready) {
        state.SkipWithError(drawing.Message.c_str());
        return;
    }
    const auto path = static_cast<Path>(state.range(1));
    WorkerPool pool(path == FastAllThreads ? 0 : 1);
    const KernelChoice kernel = path == PlainOneThread ? KernelChoice::Plain : KernelChoice::Fast;
    for (auto _ : state) {
        image.Resize(engine.View.ImageWidth, engine.View.ImageHeight);
        Scanner scanner(image, engine.Values, engine.View, drawing.Palette, drawing.ScanRefinement,
                        pool, kernel);
        while (!scanner.Finished())
            scanner.Advance(1 << 30);
        benchmark::DoNotOptimize(image.Pixels().data());
        state.counters["points"] = static_cast<double>(scanner.PointsComputed());
        state.counters["passes"] = static_cast<double>(scanner.Tally().Passes);
        state.counters["proofs"] = static_cast<double>(scanner.Tally().Proofs);
    }
    state.SetLabel(std::string(scene.name) +
                   (kernel == KernelChoice::Plain ? ", plain" : ", fast") + ", " +
                   std::to_string(pool.Threads()) + " thread(s)");
}

void Scenes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scene", "path"});
    for (int scene = 0; scene < 4; ++scene)
        for (int path : {PlainOneThread, FastOneThread, FastAllThreads})
            b->Args({scene, path});
}

// This machine is shared: with --benchmark_repetitions, the least time of the repetitions
// is the steadiest figure.
BENCHMARK(BM_Scene)
    ->Apply(Scenes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

} // namespace
