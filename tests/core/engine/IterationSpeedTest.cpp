// The speed test: its working values, loop, figure and message.
#include "core/engine/IterationSpeed.h"

#include "core/engine/Kernel.h"

#include "tests/support/EveryRule.h"

#include <gtest/gtest.h>

namespace {

TEST(SpeedTest, FigureIsRoundedTotalOverElapsed) {
    EXPECT_EQ(SpeedFigure(100, 50000, 8.70), 574713);
    EXPECT_EQ(SpeedFigure(1, 3, 2.0), 2); // 1.5 rounds to even
    EXPECT_EQ(SpeedFigure(5, 1, 2.0), 2); // 2.5 rounds to even
    EXPECT_EQ(SpeedFigure(0, 50000, 8.64), 0);
    // Wider than 32 bits: a fast machine is not reported as a negative figure.
    EXPECT_EQ(SpeedFigure(1000000, 50000, 8.0), 6250000000);
    EXPECT_EQ(SpeedTestMessage(574713), "Iteractions for second:574713");
}

TEST(SpeedTest, SetsItsOwnWorkingValuesAndKeepsTheFormula) {
    const WorkingValues v = SpeedTestValues(FormulaPower::Fourth, true);
    EXPECT_EQ(v.IterLimit, 50000);
    EXPECT_EQ(v.ColorCount, 16000);
    EXPECT_EQ(v.Bailout, 4.0);
    EXPECT_EQ(v.PerturbRe, 0.0);
    EXPECT_EQ(v.PerturbIm, 0.0);
    EXPECT_EQ(v.ColorByMode, ColourRule::Iterations);
    EXPECT_EQ(v.OverflowMode, OverflowRule::Mod10000Plus6000);
    EXPECT_EQ(v.FormulaKind, FormulaPower::Fourth);
    EXPECT_TRUE(v.SquareC);
    EXPECT_FALSE(v.JuliaMode);
}

TEST(SpeedTest, TheTestPointNeverEscapesUnderAnyFormula) {
    // Every call performs the whole iteration limit, which the figure counts on. (The point's
    // orbit cycles, so the test runs the plain loop, which makes every pass.)
    for (const FormulaPower formula : EveryFormulaPower)
        for (bool squareC : {false, true}) {
            const WorkingValues v = SpeedTestValues(formula, squareC);
            EXPECT_EQ(IterateOrbit(v, SpeedTestRe, SpeedTestIm, CycleCheck::Off).Count, 50000)
                << NumberOf(formula) << squareC;
        }
}

TEST(SpeedTest, LoopCountsCallsUntilTheTimeIsUp) {
    // A fake clock that advances a quarter second per reading: the loop reads it once before
    // each call, plus once at the start and once at the end. Start 0.25, stop at 2.25: calls at
    // 0.5 .. 2.0, end 2.5.
    double t = 0.0;
    const SpeedTestResult r =
        RunSpeedTest(SpeedTestValues(FormulaPower::Square, false), 2.0, [&t] { return t += 0.25; });
    EXPECT_EQ(r.Calls, 7u);
    EXPECT_EQ(r.ElapsedSeconds, 2.25);
    EXPECT_EQ(r.IterationsPerSecond, 155556); // 7 * 50000 / 2.25 = 155555.6
}

} // namespace
