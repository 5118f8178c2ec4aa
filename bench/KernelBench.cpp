// Kernel throughput: iterations per second of each formula on a point that never escapes.
#include "core/engine/IterationSpeed.h"
#include "core/engine/Kernel.h"

#include <benchmark/benchmark.h>

namespace {

// The speed test's point and working values: the point never escapes, so every call makes all
// 50000 passes.
constexpr double TestRe = SpeedTestRe;
constexpr double TestIm = SpeedTestIm;
constexpr std::int32_t TestLimit = 50000;

void SetIterationRate(benchmark::State& state, std::int64_t iterationsPerCall) {
    state.counters["iter/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * iterationsPerCall), benchmark::Counter::kIsRate);
}

// Arguments: formula kind 0..3, "+C^2" flag.
void BM_IteratePoint(benchmark::State& state) {
    const WorkingValues v =
        SpeedTestValues(static_cast<FormulaPower>(state.range(0)), state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(IteratePoint(v, TestRe, TestIm, CycleCheck::Off));
    SetIterationRate(state, TestLimit);
}

void AllFormulas(benchmark::internal::Benchmark* b) {
    b->ArgNames({"power", "sqC"});
    for (int squareC = 0; squareC < 2; ++squareC)
        for (int formula = 0; formula < 4; ++formula)
            b->Args({formula, squareC});
}

BENCHMARK(BM_IteratePoint)->Apply(AllFormulas)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The two-point kernel on the same point twice: compare its iter/s with BM_IteratePoint's.
void BM_IteratePointPair(benchmark::State& state) {
    const WorkingValues v =
        SpeedTestValues(static_cast<FormulaPower>(state.range(0)), state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            IteratePointPair(v, TestRe, TestIm, TestRe, TestIm, CycleCheck::Off));
    SetIterationRate(state, 2 * TestLimit);
}

BENCHMARK(BM_IteratePointPair)->Apply(AllFormulas)->Unit(benchmark::kMicrosecond);

} // namespace
