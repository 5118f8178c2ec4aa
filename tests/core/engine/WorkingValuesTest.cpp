// What the working values derive from the iteration limit and the bailout.
#include "core/engine/WorkingValues.h"

#include <gtest/gtest.h>

namespace {

// Each pair gives an iteration limit and the colour count expected from it: equal to the limit up
// to 16000, then held at 16000, so 16001 and 64000 both give 16000.
TEST(WorkingValues, ColorCountIsTheIterationLimitUpTo16000) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {20, 20}, {100, 100}, {15999, 15999}, {16000, 16000}, {16001, 16000}, {64000, 16000},
    };
    for (const auto& [limit, colours] : cases)
        EXPECT_EQ(ColorCountFor(limit), colours) << limit;
}

// ColorByScaleFor divides the limit by the bailout. For example, 100 / 4.0 gives exactly 25.0,
// whatever the precision.
TEST(WorkingValues, ScaleIsTheLimitOverTheBailoutDividedInExtended) {
    EXPECT_EQ(ColorByScaleFor(100, 4.0), 25.0);
    // 1000 / 3 has no exact binary value, so the expected result is formed the way the rule
    // requires: divided in long double, then narrowed to double.
    EXPECT_EQ(ColorByScaleFor(1000, 3.0), static_cast<double>(1000.0L / 3.0L));
    // Here the extended quotient rounded to double (8.333333333333325) is not the double
    // quotient (8.3333333333333268); Start computes the former.
    EXPECT_EQ(ColorByScaleFor(33, 3.9600000000000035), 8.333333333333325);
    // Pins the precision. The plain double quotient of the same operands differs in its last
    // digits, so a version that divided in double would fail here.
    EXPECT_NE(ColorByScaleFor(33, 3.9600000000000035), 33 / 3.9600000000000035);
}

// Every field gets a value unlike its default, so any field that WithDerivedValues drops or resets
// shows up as a mismatch.
TEST(WorkingValues, DerivedValuesFollowTheLimitAndBailoutAndKeepTheRest) {
    // ColorCount 5 and ColorByScale 1.0 are not what a limit of 30000 and a bailout of 8.0 give,
    // so only recomputing them can pass the checks below.
    const WorkingValues given{.IterLimit = 30000,
                              .ColorCount = 5,
                              .Bailout = 8.0,
                              .ColorByScale = 1.0,
                              .PerturbRe = 0.25,
                              .PerturbIm = -0.5,
                              .ColorByMode = ColourRule::ImaginarySquared,
                              .OverflowMode = OverflowRule::Equals15999,
                              .FormulaKind = FormulaPower::Eighth,
                              .SquareC = true,
                              .JuliaMode = true};
    const WorkingValues v = WithDerivedValues(given);
    // 30000 is above the 16000 ceiling, so the count is capped.
    EXPECT_EQ(v.ColorCount, 16000);
    // 30000 / 8.0 is exactly 3750, in double or extended.
    EXPECT_EQ(v.ColorByScale, 3750.0);
    // From here on, each remaining field must come through unchanged.
    EXPECT_EQ(v.IterLimit, given.IterLimit);
    EXPECT_EQ(v.Bailout, given.Bailout);
    EXPECT_EQ(v.PerturbRe, given.PerturbRe);
    EXPECT_EQ(v.PerturbIm, given.PerturbIm);
    EXPECT_EQ(v.ColorByMode, given.ColorByMode);
    EXPECT_EQ(v.OverflowMode, given.OverflowMode);
    EXPECT_EQ(v.FormulaKind, given.FormulaKind);
    EXPECT_EQ(v.SquareC, given.SquareC);
    EXPECT_EQ(v.JuliaMode, given.JuliaMode);
}

// Each enumerator is checked against its place counted from zero. A new enumerator added anywhere
// but after the last one would shift these numbers and fail the test.
TEST(WorkingValues, RuleNumbersAreTheRulesOwn) {
    // The numbers stand for the rules in every description of them; they must not shift.
    EXPECT_EQ(static_cast<int>(ColourRule::Iterations), 0);
    EXPECT_EQ(static_cast<int>(ColourRule::RealSquared), 1);
    EXPECT_EQ(static_cast<int>(ColourRule::ImaginarySquared), 2);
    EXPECT_EQ(static_cast<int>(ColourRule::ModulusSquared), 3);
    EXPECT_EQ(static_cast<int>(ColourRule::InternalModulus), 4);
    EXPECT_EQ(static_cast<int>(ColourRule::IterationsTimesModulus), 5);
    EXPECT_EQ(static_cast<int>(ColourRule::IterationsPlusModulus), 6);
    EXPECT_EQ(static_cast<int>(OverflowRule::Mod16000), 0);
    EXPECT_EQ(static_cast<int>(OverflowRule::Mod10000Plus6000), 1);
    EXPECT_EQ(static_cast<int>(OverflowRule::DivideBy), 2);
    EXPECT_EQ(static_cast<int>(OverflowRule::Equals15999), 3);
    EXPECT_EQ(static_cast<int>(FormulaPower::Square), 0);
    EXPECT_EQ(static_cast<int>(FormulaPower::Cube), 1);
    EXPECT_EQ(static_cast<int>(FormulaPower::Fourth), 2);
    EXPECT_EQ(static_cast<int>(FormulaPower::Eighth), 3);
}

} // namespace
