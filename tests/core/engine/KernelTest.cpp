// The iteration kernel: escape counts, closing values, colour rules and overflow rules.
#include "core/engine/Kernel.h"

#include "tests/support/EveryRule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// N = 100, L = 100, B = 4 (so S = 25), z^2, Mandelbrot mode, perturbation (0, 0), colour rule
// Iterations.
WorkingValues Hundred() {
    return WithDerivedValues({.IterLimit = 100, .Bailout = 4.0});
}

struct PointCase {
    const char* what;
    FormulaPower formula;
    bool squareC;
    bool julia;
    double perturbRe;
    double re, im;
    std::int32_t count;
    std::uint16_t index;
};

TEST(Kernel, EscapeCountsOfKnownPoints) {
    using enum FormulaPower;
    const PointCase cases[] = {
        {"origin never escapes", Square, false, false, 0, 0, 0, 100, 100},
        {"modulus exactly 4 does not escape", Square, false, false, 0, -2, 0, 100, 100},
        {"(1,0): 1, 2, 5", Square, false, false, 0, 1, 0, 3, 3},
        {"(2,0)", Square, false, false, 0, 2, 0, 2, 2},
        {"(3,0)", Square, false, false, 0, 3, 0, 1, 1},
        {"(0.5,0)", Square, false, false, 0, 0.5, 0, 5, 5},
        {"z^3 (0.5,0)", Cube, false, false, 0, 0.5, 0, 6, 6},
        {"Julia c=-1 (0,0)", Square, false, true, -1, 0, 0, 100, 100},
        {"Julia c=-1 (1,0)", Square, false, true, -1, 1, 0, 100, 100},
        {"Julia c=-1 (1.5,0)", Square, false, true, -1, 1.5, 0, 100, 100},
        {"Julia c=-1 (2,0)", Square, false, true, -1, 2, 0, 1, 1},
        {"+C^2: (0,1) becomes (-1,0)", Square, true, false, 0, 0, 1, 100, 100},
        {"+C^2: (1.5,0) becomes 2.25", Square, true, false, 0, 1.5, 0, 1, 1},
    };
    for (const auto& c : cases) {
        WorkingValues v = Hundred();
        v.FormulaKind = c.formula;
        v.SquareC = c.squareC;
        v.JuliaMode = c.julia;
        v.PerturbRe = c.perturbRe;
        EXPECT_EQ(IterateOrbit(v, c.re, c.im).Count, c.count) << c.what;
        EXPECT_EQ(IteratePoint(v, c.re, c.im), c.index) << c.what;
    }
}

TEST(Kernel, SquareCSquaresTheStartingPointInJuliaMode) {
    // Julia mode with c = 0: z0 = 1.1 gives squared moduli 1.46, 2.14, 4.59: pass 3. Squared
    // first, z0 = 1.21 gives 2.14, 4.59: pass 2.
    WorkingValues v = Hundred();
    v.JuliaMode = true;
    EXPECT_EQ(IterateOrbit(v, 1.1, 0).Count, 3);
    v.SquareC = true;
    EXPECT_EQ(IterateOrbit(v, 1.1, 0).Count, 2);
}

TEST(Kernel, ClosingValuesOfThePointOneZero) {
    const OrbitResult orbit = IterateOrbit(Hundred(), 1, 0);
    EXPECT_EQ(orbit.Count, 3);
    EXPECT_EQ(orbit.RR, 25.0);
    EXPECT_EQ(orbit.II, 0.0);
    EXPECT_EQ(orbit.MM, 25.0);
}

TEST(Kernel, ColourRulesOnThePointOneZero) {
    using enum ColourRule;
    struct RuleCase {
        ColourRule rule;
        double re;
        std::uint16_t index;
    };
    const RuleCase cases[] = {
        {RealSquared, 1, 56},            // Trunc(25 / 4 * 25) = 156, mod 100
        {ImaginarySquared, 1, 1},        // II = 0 gives R = 0
        {ModulusSquared, 1, 56},         // MM = 25 as RR
        {IterationsTimesModulus, 1, 18}, // Trunc(3 * 25/4)
        {IterationsPlusModulus, 1, 18},  // Round(3 * 4 + 25/4) = Round(18.25)
        {InternalModulus, 1, 100},       // outside points take the interior entry
        {InternalModulus, 0, 1},         // inside: Trunc(25 * 0) + 1
        {RealSquared, 0, 100},           // inside under every other rule
    };
    for (const auto& c : cases) {
        WorkingValues v = Hundred();
        v.ColorByMode = c.rule;
        EXPECT_EQ(IteratePoint(v, c.re, 0), c.index)
            << "rule " << NumberOf(c.rule) << " re " << c.re;
    }
}

TEST(Kernel, OverflowRulesForIndexesBetweenLAndN) {
    using enum OverflowRule;
    WorkingValues v = WithDerivedValues({.IterLimit = 64000});
    ASSERT_EQ(v.ColorCount, 16000);
    struct OverflowCase {
        OverflowRule mode;
        std::int32_t r;
        std::uint16_t index;
    };
    const OverflowCase cases[] = {
        {Mod10000Plus6000, 20000, 10000},
        {Mod16000, 20000, 4000},
        {DivideBy, 20000, 4000},
        {Equals15999, 20000, 15998},
        {Mod16000, 32000, 0},
        {Mod16000, 16000, 16000},
        {Mod10000Plus6000, 16000, 16000},
        {DivideBy, 16000, 16000},
        {Equals15999, 16000, 16000},
        {Mod10000Plus6000, 16001, 6001},
        {DivideBy, 63999, 12799},
        {Mod10000Plus6000, 63999, 13999},
    };
    for (const auto& c : cases) {
        v.OverflowMode = c.mode;
        // Under Iterations an escaped point's R is its count.
        EXPECT_EQ(ColorIndex(v, OrbitResult{c.r, 0, 0, 0}), c.index)
            << "mode " << NumberOf(c.mode) << " R " << c.r;
    }
    // R >= N: the interior colour under every overflow rule.
    for (const OverflowRule mode : EveryOverflowRule) {
        v.OverflowMode = mode;
        EXPECT_EQ(ColorIndex(v, OrbitResult{64000, 0, 0, 0}), 16000);
    }
}

TEST(Kernel, NanNeverEscapesAndHugeScaledValuesGiveIndexOne) {
    WorkingValues v = Hundred();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(IterateOrbit(v, nan, 0).Count, 100);
    EXPECT_EQ(IteratePoint(v, nan, 0), 100);
    // An infinite point escapes on pass 1.
    EXPECT_EQ(IterateOrbit(v, std::numeric_limits<double>::infinity(), 0).Count, 1);
    // Real^2 with a scaled value beyond 32 bits: converts to -2147483648, remainder <= 0.
    v.ColorByMode = ColourRule::RealSquared;
    v.ColorByScale = 1e30;
    EXPECT_EQ(IteratePoint(v, 1, 0), 1);
    // Internal mod inside with a NaN modulus: Trunc(NaN) + 1 is below 1.
    v.ColorByMode = ColourRule::InternalModulus;
    EXPECT_EQ(IteratePoint(v, nan, 0), 1);
}

TEST(Kernel, EscapeOnTheLastPassCountsAsInside) {
    // (1, 0) escapes on pass 3: with N = 3 its count equals N and it takes the interior colour;
    // with N = 4 Real^2 colours it by Trunc(25 / 4 * 1) mod 4 = 2.
    for (const auto& [limit, index] : {std::pair{3, 3}, std::pair{4, 2}}) {
        const WorkingValues v = WithDerivedValues(
            {.IterLimit = limit, .Bailout = 4.0, .ColorByMode = ColourRule::RealSquared});
        EXPECT_EQ(IteratePoint(v, 1, 0), index) << "N = " << limit;
    }
}

} // namespace

namespace {

// Points across the whole picture of every formula: inside, on the boundary (long orbits,
// late escapes) and far outside (escape on pass 1), plus values that overflow and NaNs.
std::vector<std::pair<double, double>> SamplePoints() {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 23; ++i)
        for (int j = 0; j < 17; ++j)
            points.emplace_back(-2.3 + i * 0.13, -1.3 + j * 0.1625);
    // Near the boundary of the main cardioid and the period-2 bulb.
    for (int k = 0; k < 40; ++k) {
        points.emplace_back(0.25 + k * 1e-5, k * 1e-4);
        points.emplace_back(-0.75 + k * 1e-6, 0.1 - k * 2.5e-3);
        points.emplace_back(-1.401155 - k * 1e-7, 0.0);
    }
    const double inf = std::numeric_limits<double>::infinity();
    points.emplace_back(1e300, 1e300);
    points.emplace_back(inf, 0.0);
    points.emplace_back(std::numeric_limits<double>::quiet_NaN(), 0.5);
    points.emplace_back(-2.0, 0.0);
    return points;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameOrbit(const OrbitResult& pair, const OrbitResult& single, const char* where) {
    EXPECT_EQ(pair.Count, single.Count) << where;
    EXPECT_TRUE(SameBits(pair.RR, single.RR)) << where;
    EXPECT_TRUE(SameBits(pair.II, single.II)) << where;
    EXPECT_TRUE(SameBits(pair.MM, single.MM)) << where;
}

// Working values for one formula and mode: flags bit 0 is "+C^2", bit 1 Julia mode (with a
// constant whose Julia set has both inside and outside points).
WorkingValues ValuesFor(FormulaPower formula, int flags, std::int32_t limit) {
    const bool julia = flags & 2;
    return WithDerivedValues({.IterLimit = limit,
                              .Bailout = 4.0,
                              .PerturbRe = julia ? -0.12 : 0.0,
                              .PerturbIm = julia ? 0.75 : 0.0,
                              .FormulaKind = formula,
                              .SquareC = (flags & 1) != 0,
                              .JuliaMode = julia});
}

std::string Where(FormulaPower formula, int flags, std::int32_t limit, std::size_t point) {
    return "power " + std::to_string(ExponentOf(formula)) + " flags " + std::to_string(flags) +
           " limit " + std::to_string(limit) + " point " + std::to_string(point);
}

TEST(KernelPair, GivesExactlyTheSinglePointResultsForEveryFormulaAndMode) {
    const auto points = SamplePoints();
    for (const FormulaPower formula : EveryFormulaPower)
        for (int flags = 0; flags < 4; ++flags)
            for (std::int32_t limit : {1, 2, 20, 1000}) {
                const WorkingValues v = ValuesFor(formula, flags, limit);
                // Pair each point with one from elsewhere so that either may leave first.
                for (std::size_t i = 0; i < points.size(); ++i) {
                    const auto& a = points[i];
                    const auto& b = points[(i * 7 + 3) % points.size()];
                    const auto pair = IterateOrbitPair(v, a.first, a.second, b.first, b.second);
                    const std::string where = Where(formula, flags, limit, i);
                    ExpectSameOrbit(pair[0], IterateOrbit(v, a.first, a.second), where.c_str());
                    ExpectSameOrbit(pair[1], IterateOrbit(v, b.first, b.second), where.c_str());
                    if (HasFailure()) return;
                }
            }
}

TEST(KernelPair, ColourIndexesMatchForEveryRule) {
    const auto points = SamplePoints();
    WorkingValues v = WithDerivedValues({.IterLimit = 500, .Bailout = 10.0});
    ASSERT_EQ(v.ColorByScale, 50.0);
    for (const ColourRule rule : EveryColourRule) {
        v.ColorByMode = rule;
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            const auto [a, b] = std::pair{points[i], points[i + 1]};
            const auto pair = IteratePointPair(v, a.first, a.second, b.first, b.second);
            ASSERT_EQ(pair[0], IteratePoint(v, a.first, a.second)) << "rule " << NumberOf(rule);
            ASSERT_EQ(pair[1], IteratePoint(v, b.first, b.second)) << "rule " << NumberOf(rule);
        }
    }
}

} // namespace

namespace {

void ExpectSameIndexUnderEveryRule(WorkingValues v, const OrbitResult& detected,
                                   const OrbitResult& plain, const char* where) {
    for (const ColourRule rule : EveryColourRule) {
        v.ColorByMode = rule;
        EXPECT_EQ(ColorIndex(v, detected), ColorIndex(v, plain))
            << where << " rule " << NumberOf(rule);
    }
}

TEST(CycleDetection, GivesExactlyThePlainResults) {
    const auto points = SamplePoints();
    for (const FormulaPower formula : EveryFormulaPower)
        for (int flags = 0; flags < 4; ++flags)
            for (std::int32_t limit : {20, 1000, 64000}) {
                const WorkingValues v = ValuesFor(formula, flags, limit);
                // The 64000 limit runs a sample of the points: the plain loop is slow there.
                const std::size_t step = limit == 64000 ? 7 : 1;
                for (std::size_t i = 0; i + step < points.size(); i += 2 * step) {
                    const auto& [re0, im0] = points[i];
                    const auto& [re1, im1] = points[i + step];
                    const std::string where = Where(formula, flags, limit, i);
                    const OrbitResult plain0 = IterateOrbit(v, re0, im0, CycleCheck::Off);
                    const OrbitResult plain1 = IterateOrbit(v, re1, im1, CycleCheck::Off);
                    const OrbitResult single = IterateOrbit(v, re0, im0);
                    const auto pair = IterateOrbitPair(v, re0, im0, re1, im1);
                    ExpectSameOrbit(single, plain0, where.c_str());
                    ExpectSameOrbit(pair[0], plain0, where.c_str());
                    ExpectSameOrbit(pair[1], plain1, where.c_str());
                    ExpectSameIndexUnderEveryRule(v, single, plain0, where.c_str());
                    if (HasFailure()) return;
                }
            }
}

TEST(CycleDetection, LongCyclesEndWithTheStateOfTheLastPass) {
    // Interior points whose 80-bit orbits settle into long cycles (periods of hundreds of
    // passes, found after thousands): the closing values at the limit must be those of the
    // limit's own pass, whatever remainder of the cycle that is.
    const std::pair<double, double> points[] = {
        {-0.546875, 0.5625}, {-0.234375, -0.64583333333333337}, {-0.53125, 0.66666666666666652},
        {-0.953125, 0.25},   {-0.203125, -0.64583333333333337}, {-0.39, 0.58},
    };
    for (std::int32_t limit : {64000, 63999, 40001, 33333}) {
        // Internal mod colours inside points by their final modulus.
        const WorkingValues v = WithDerivedValues(
            {.IterLimit = limit, .Bailout = 4.0, .ColorByMode = ColourRule::InternalModulus});
        for (const auto& [re, im] : points) {
            const OrbitResult plain = IterateOrbit(v, re, im, CycleCheck::Off);
            ASSERT_EQ(plain.Count, limit) << re << " " << im; // inside
            ExpectSameOrbit(IterateOrbit(v, re, im), plain, "single");
            const auto pair = IterateOrbitPair(v, re, im, im, re);
            ExpectSameOrbit(pair[0], plain, "pair");
            ExpectSameOrbit(pair[1], IterateOrbit(v, im, re, CycleCheck::Off), "pair, second");
        }
    }
}

} // namespace

namespace {

TEST(KernelMany, EveryPointGetsThePlainResultWhateverItsNeighbours) {
    // Many points through the two-lane loop: a lane takes the next point as soon as its point
    // escapes, cycles or nears the limit, so neighbours of every kind follow each other.
    auto points = SamplePoints();
    std::vector<PlanePoint> plane;
    for (const auto& [re, im] : points)
        plane.push_back({re, im});
    for (const FormulaPower formula : EveryFormulaPower)
        for (int flags = 0; flags < 4; ++flags)
            for (std::int32_t limit : {2, 20, 3000}) {
                const WorkingValues v = ValuesFor(formula, flags, limit);
                for (CycleCheck cycles : {CycleCheck::Detect, CycleCheck::Off}) {
                    std::vector<OrbitResult> many(plane.size());
                    IterateOrbits(v, plane, many, cycles);
                    std::vector<std::uint16_t> indexes(plane.size());
                    IteratePoints(v, plane, indexes, cycles);
                    for (std::size_t i = 0; i < plane.size(); ++i) {
                        const OrbitResult plain =
                            IterateOrbit(v, plane[i].re, plane[i].im, CycleCheck::Off);
                        const std::string where = Where(formula, flags, limit, i);
                        ExpectSameOrbit(many[i], plain, where.c_str());
                        EXPECT_EQ(indexes[i], ColorIndex(v, plain)) << where;
                        if (HasFailure()) return;
                    }
                }
            }
}

} // namespace

namespace {

// Degenerate views: NaN or infinite coordinates, an infinite perturbation or bailout. Their
// orbits reach NaN, which the watched loops run out at once; every result must still be the
// plain loop's, bit for bit, whichever loop a point goes through and whatever its neighbour.
TEST(NaNOrbits, GiveExactlyThePlainResults) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<PlanePoint> plane = {
        {nan, 0.0},   {0.0, nan}, {nan, nan},  {inf, -inf}, {-inf, 0.0}, {0.0, inf},
        {1e300, 0.0}, {0.3, 0.1}, {-1.0, 0.0}, {2.0, 1.0},  {0.26, 0.0}, {-0.75, 0.1},
    };
    // Runs of the same NaN point, and NaNs of other signs between them: a repeated setup may
    // reuse a result, a different NaN may not.
    std::vector<PlanePoint> repeated = plane;
    for (int k = 0; k < 3; ++k) {
        repeated.push_back({nan, 0.0});
        repeated.push_back({-nan, 0.0});
        repeated.push_back({0.0, nan});
    }
    struct Degenerate {
        const char* what;
        double bailout, perturbRe, perturbIm;
    };
    const Degenerate cases[] = {
        {"NaN and infinite points", 4.0, 0.0, 0.0},
        {"infinite bailout", inf, 0.0, 0.0},
        {"infinite perturbation", 4.0, inf, 0.5},
        {"NaN perturbation", 4.0, 0.1, nan},
    };
    for (const Degenerate& c : cases)
        for (const FormulaPower formula : EveryFormulaPower)
            for (int flags = 0; flags < 4; ++flags)
                for (std::int32_t limit : {1, 2, 3, 40, 300}) {
                    WorkingValues v = ValuesFor(formula, flags, limit);
                    v.Bailout = c.bailout;
                    v.PerturbRe = c.perturbRe;
                    v.PerturbIm = c.perturbIm;
                    std::vector<OrbitResult> many(repeated.size());
                    IterateOrbits(v, repeated, many);
                    std::vector<std::uint16_t> indexes(repeated.size());
                    IteratePoints(v, repeated, indexes);
                    for (std::size_t i = 0; i < repeated.size(); ++i) {
                        const auto [re, im] = repeated[i];
                        const auto [re1, im1] = repeated[(i + 5) % repeated.size()];
                        const std::string where =
                            std::string(c.what) + ", " + Where(formula, flags, limit, i);
                        const OrbitResult plain = IterateOrbit(v, re, im, CycleCheck::Off);
                        ExpectSameOrbit(IterateOrbit(v, re, im), plain, where.c_str());
                        ExpectSameOrbit(IterateOrbitPair(v, re, im, re1, im1)[0], plain,
                                        where.c_str());
                        ExpectSameOrbit(many[i], plain, where.c_str());
                        ExpectSameIndexUnderEveryRule(v, many[i], plain, where.c_str());
                        EXPECT_EQ(indexes[i], ColorIndex(v, plain)) << where;
                        if (HasFailure()) return;
                    }
                }
}

} // namespace
