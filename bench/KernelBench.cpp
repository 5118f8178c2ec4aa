// Kernel throughput: iterations per second of each formula on a point that never escapes.
#include "engine/Kernel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double TestRe = 0.42566414285721;
constexpr double TestIm = -0.34081257142841;
constexpr std::int32_t TestLimit = 50000;

WorkingValues TestValues(std::uint8_t formula, bool squareC) {
    WorkingValues v;
    v.Bailout = 4.0;
    v.IterLimit = TestLimit;
    v.ColorCount = 16000;
    v.OverflowMode = 1;
    v.FormulaKind = formula;
    v.SquareC = squareC;
    return v;
}

void SetIterationRate(benchmark::State& state, std::int64_t iterationsPerCall) {
    state.counters["iter/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * iterationsPerCall), benchmark::Counter::kIsRate);
}

// Arguments: formula kind 0..3, "+C^2" flag.
void BM_IteratePoint(benchmark::State& state) {
    const WorkingValues v = TestValues(static_cast<std::uint8_t>(state.range(0)), state.range(1));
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
    const WorkingValues v = TestValues(static_cast<std::uint8_t>(state.range(0)), state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            IteratePointPair(v, TestRe, TestIm, TestRe, TestIm, CycleCheck::Off));
    SetIterationRate(state, 2 * TestLimit);
}

BENCHMARK(BM_IteratePointPair)->Apply(AllFormulas)->Unit(benchmark::kMicrosecond);

} // namespace
