// The floating-point speed test's loop.
#include "core/engine/IterationSpeed.h"

#include "core/engine/Kernel.h"

#include <cmath>

WorkingValues SpeedTestValues(FormulaPower formulaKind, bool squareC) {
    return WithDerivedValues({.IterLimit = 50000,
                              .Bailout = 4.0,
                              .PerturbRe = 0.0,
                              .PerturbIm = 0.0,
                              .ColorByMode = ColourRule::Iterations,
                              .OverflowMode = OverflowRule::Mod10000Plus6000,
                              .FormulaKind = formulaKind,
                              .SquareC = squareC,
                              .JuliaMode = false});
}

SpeedTestResult RunSpeedTest(const WorkingValues& values, double seconds,
                             const std::function<double()>& now) {
    SpeedTestResult result;
    const double start = now();
    // One clock reading and one kernel call per round, as the figure assumes.
    while (now() < start + seconds) {
        ++result.Calls;
        // The volatile store makes the program keep each call's result, so the kernel call is made
        // every round.
        volatile std::uint16_t index =
            IteratePoint(values, SpeedTestRe, SpeedTestIm, CycleCheck::Off);
        (void)index;
    }
    const double end = now();
    // Rounded to the millisecond before the figure is taken, so the figure agrees with the time
    // shown; 8.6404 s becomes 8.64.
    result.ElapsedSeconds = std::round((end - start) * 1000.0) / 1000.0;
    // Counts every call as the full IterLimit iterations, since the test point never escapes.
    result.IterationsPerSecond = SpeedFigure(result.Calls, values.IterLimit, result.ElapsedSeconds);
    return result;
}

std::int64_t SpeedFigure(std::uint64_t calls, std::int32_t iterLimit, double elapsedSeconds) {
    // A zero, negative or NaN elapsed time gives 0 rather than a division by it.
    if (!(elapsedSeconds > 0.0)) return 0;
    // The product is taken in long double: 1000 calls times 50000 iterations over 8.64 s is
    // 5787037.04, which rounds to 5787037.
    const long double total = static_cast<long double>(calls) * iterLimit;
    return static_cast<std::int64_t>(roundevenl(total / elapsedSeconds));
}

std::string SpeedTestMessage(std::int64_t iterationsPerSecond) {
    return "Iteractions for second:" + std::to_string(iterationsPerSecond);
}
