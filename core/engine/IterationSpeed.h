// The floating-point speed test's measurement: the plain kernel on a point that never escapes, as
// often as it can within the test time.
#pragma once

#include "core/engine/WorkingValues.h"

#include <cstdint>
#include <functional>
#include <string>

inline constexpr double SpeedTestRe = 0.42566414285721;
inline constexpr double SpeedTestIm = -0.34081257142841;
inline constexpr double SpeedTestSeconds = 8.64; // 0.0001 day

// The test's own working values: bailout 4, 50000 iterations, no perturbation, colour rule
// Iterations, Mandelbrot mode, 16000 colours, overflow rule "Mod 10000 + 6000"; the formula of
// the last drawing.
WorkingValues SpeedTestValues(FormulaPower formulaKind, bool squareC);

struct SpeedTestResult {
    std::uint64_t Calls = 0;
    double ElapsedSeconds = 0.0; // to the millisecond
    std::int64_t IterationsPerSecond = 0;
};

// Runs the loop for the given time; now() gives seconds from any fixed origin.
SpeedTestResult RunSpeedTest(const WorkingValues& values, double seconds,
                             const std::function<double()>& now);

// Round(calls * iterations / elapsed), halves to even.
std::int64_t SpeedFigure(std::uint64_t calls, std::int32_t iterLimit, double elapsedSeconds);

// "Iteractions for second:" followed by the figure.
std::string SpeedTestMessage(std::int64_t iterationsPerSecond);
