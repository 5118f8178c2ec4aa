// Proofs that an orbit never escapes: they must hold for orbits that really stay, and must never
// be claimed for an orbit that escapes, however late, under any formula and mode.
#include "core/engine/InsideProof.h"
#include "core/engine/Kernel.h"

#include "tests/support/EveryRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kernel;

struct Mode {
    FormulaPower formula;
    bool squareC;
    bool julia;
};

std::vector<Mode> EveryMode() {
    std::vector<Mode> modes;
    for (const FormulaPower formula : EveryFormulaPower)
        for (bool squareC : {false, true})
            for (bool julia : {false, true})
                modes.push_back({formula, squareC, julia});
    return modes;
}

std::string Describe(const Mode& m) {
    return "power " + std::to_string(ExponentOf(m.formula)) + (m.squareC ? " +C^2" : "") +
           (m.julia ? " Julia" : " Mandelbrot");
}

// The parabolic point of each power on the positive real axis, where the main component ends
// in a cusp (z^n + c with a fixed point of multiplier 1).
double CuspOf(FormulaPower formula) {
    const int n = ExponentOf(formula);
    const double z = std::pow(n, -1.0 / (n - 1));
    return z - std::pow(z, n);
}

WorkingValues Values(const Mode& m, std::int32_t limit) {
    WorkingValues v = WithDerivedValues({.IterLimit = limit,
                                         .Bailout = 4.0,
                                         .FormulaKind = m.formula,
                                         .SquareC = m.squareC,
                                         .JuliaMode = m.julia});
    if (m.julia) {
        // Just inside the cusp: the Julia set has an interior whose orbits settle slowly, and
        // the orbits right outside it linger before they escape.
        v.PerturbRe = CuspOf(m.formula) - 1e-5;
        v.PerturbIm = 0;
    }
    return v;
}

std::int32_t PlainCount(const WorkingValues& v, PlanePoint p) {
    return IterateOrbit(v, p.re, p.im, CycleCheck::Off).Count;
}

// Each ray from the origin (whose orbit stays) to radius 2 (whose orbit escapes at once) is
// halved until its outer end escapes after at least half the limit, or the two ends meet. The
// outer ends lie right outside the boundary: near the cusps, the necks between components and
// the bulbs' edges, where orbits linger near a cycle that is just not attracting. The inner
// ends lie right inside.
struct Crossing {
    PlanePoint inside, outside;
};

std::vector<Crossing> BoundaryCrossings(const WorkingValues& v) {
    std::vector<Crossing> found;
    // Rays all round, and along and beside the real axis, which runs through the cusps.
    std::vector<double> angles{0, M_PI, 1e-4, -1e-4, M_PI + 1e-4};
    constexpr int Rays = 24;
    for (int k = 0; k < Rays; ++k)
        angles.push_back(2 * M_PI * (k + 0.37) / Rays);
    for (double angle : angles) {
        double inner = 0, outer = 2;
        const auto at = [&](double t) {
            return PlanePoint{t * std::cos(angle), t * std::sin(angle)};
        };
        if (PlainCount(v, at(inner)) < v.IterLimit || PlainCount(v, at(outer)) >= v.IterLimit)
            continue;
        for (int halving = 0; halving < 200; ++halving) {
            const double middle = inner + (outer - inner) / 2;
            if (middle == inner || middle == outer) break;
            if (PlainCount(v, at(middle)) < v.IterLimit)
                outer = middle;
            else
                inner = middle;
            if (PlainCount(v, at(outer)) >= v.IterLimit / 2) break;
        }
        found.push_back({at(inner), at(outer)});
    }
    return found;
}

// The points through the kernel the drawings use, which may prove orbits inside; every index
// must be the plain loop's.
KernelTally IterateAndCompareWithThePlainLoop(const WorkingValues& v,
                                              const std::vector<PlanePoint>& points) {
    std::vector<std::uint16_t> indexes(points.size());
    PointQueue queue(points.size());
    const KernelTally tally = IteratePoints(v, points, indexes, queue);
    for (std::size_t k = 0; k < points.size(); ++k)
        EXPECT_EQ(indexes[k], IteratePoint(v, points[k].re, points[k].im, CycleCheck::Off));
    return tally;
}

// The constant of z^2 + c whose fixed point has the multiplier m (a point of the main cardioid
// when |m| < 1).
PlanePoint MainCardioidConstant(std::complex<double> m) {
    const std::complex<double> c = m / 2.0 - m * m / 4.0;
    return {c.real(), c.imag()};
}

std::vector<PlanePoint> LateEscapers(const WorkingValues& v) {
    std::vector<PlanePoint> points;
    for (const Crossing& c : BoundaryCrossings(v))
        points.push_back(c.outside);
    return points;
}

TEST(InsideProof, NeverClaimedForAnOrbitThatEscapesLate) {
    // For every formula and mode: at every seventh pass of each late escaper's orbit, every
    // period the search could choose is tried. None may prove.
    constexpr std::int32_t Limit = 3000;
    for (const Mode& mode : EveryMode()) {
        const WorkingValues v = Values(mode, Limit);
        const std::vector<PlanePoint> points = LateEscapers(v);
        ASSERT_GE(points.size(), 10u) << Describe(mode);
        int lateOnes = 0, claims = 0;
        for (const PlanePoint& p : points) {
            const std::int32_t escape = PlainCount(v, p);
            ASSERT_LT(escape, Limit);
            lateOnes += escape >= Limit / 4;
            const PointSetup s = SetUpPoint(v, p.re, p.im);
            const auto tryEvery = [&](auto orbit) {
                orbit.Start(s);
                for (std::int32_t pass = 1; pass < escape; ++pass) {
                    orbit.Step(s.cr, s.ci, v.Bailout);
                    if (pass % 7 != 0) continue;
                    Real x, y;
                    orbit.Iterate(s, x, y);
                    for (int period = 1; period <= MostProofPeriod; ++period)
                        claims += ProveNeverEscapes<decltype(orbit)>(x, y, s, v.Bailout, period);
                }
            };
            switch (mode.formula) {
            case FormulaPower::Cube:
                tryEvery(CubeOrbit{});
                break;
            case FormulaPower::Fourth:
                tryEvery(FourthOrbit{});
                break;
            case FormulaPower::Eighth:
                tryEvery(EighthOrbit{});
                break;
            default:
                tryEvery(SquareOrbit{});
                break;
            }
        }
        EXPECT_EQ(claims, 0) << Describe(mode);
        EXPECT_GE(lateOnes, 1) << Describe(mode); // the table really holds late escapers
    }
}

TEST(InsideProof, IndexesOfLateEscapersAndTheirNeighboursAreThePlainOnes) {
    // Through the kernel the callers use, with the limit just at, just after and well after
    // each escape: the escape on the last pass counts as inside, one more pass shows it.
    for (const Mode& mode : EveryMode()) {
        const std::vector<PlanePoint> points = LateEscapers(Values(mode, 3000));
        for (const PlanePoint& p : points) {
            const std::int32_t escape = PlainCount(Values(mode, 3000), p);
            for (std::int32_t limit : {escape, escape + 1, 3000, 20000}) {
                const WorkingValues v = Values(mode, limit);
                std::vector<PlanePoint> batch{p, {p.re, std::nextafter(p.im, 1.0)}, p};
                std::vector<std::uint16_t> indexes(batch.size());
                PointQueue queue(batch.size());
                const KernelTally tally = IteratePoints(v, batch, indexes, queue);
                std::uint64_t staying = 0;
                for (std::size_t k = 0; k < batch.size(); ++k) {
                    const OrbitResult plain =
                        IterateOrbit(v, batch[k].re, batch[k].im, CycleCheck::Off);
                    staying += plain.Count >= limit;
                    ASSERT_EQ(indexes[k], ColorIndex(v, plain))
                        << Describe(mode) << ", limit " << limit;
                }
                // Only an orbit that stays may be proven to (the neighbour may be inside).
                EXPECT_LE(tally.Proofs, staying) << Describe(mode) << ", limit " << limit;
            }
        }
    }
}

TEST(InsideProof, HoldsForAttractingCyclesOfEveryFormula) {
    // The orbit of 0 under c = 0 stays at 0 (period 1, every power); under c = -1 z^2 goes
    // 0, -1, 0 (period 2).
    const PointSetup zero{0, 0, 0, 0};
    EXPECT_TRUE(ProveNeverEscapes<SquareOrbit>(0, 0, zero, 4.0, 1));
    EXPECT_TRUE(ProveNeverEscapes<CubeOrbit>(0, 0, zero, 4.0, 1));
    EXPECT_TRUE(ProveNeverEscapes<FourthOrbit>(0, 0, zero, 4.0, 1));
    EXPECT_TRUE(ProveNeverEscapes<EighthOrbit>(0, 0, zero, 4.0, 1));
    const PointSetup minusOne{0, 0, -1, 0};
    EXPECT_TRUE(ProveNeverEscapes<SquareOrbit>(0, 0, minusOne, 4.0, 2));
    EXPECT_FALSE(ProveNeverEscapes<SquareOrbit>(0, 0, minusOne, 4.0, 1)); // not its period
    // A bailout the disc reaches refuses the proof.
    EXPECT_FALSE(ProveNeverEscapes<SquareOrbit>(0, 0, minusOne, 0.5, 2));

    // Points inside near the boundary, whose orbits settle slowly: proofs end most of them
    // long before the limit, with the plain loop's index.
    for (const Mode& mode : EveryMode()) {
        const WorkingValues v = Values(mode, 64000);
        std::vector<PlanePoint> points;
        for (const Crossing& c : BoundaryCrossings(Values(mode, 3000)))
            points.push_back({c.inside.re * 0.97, c.inside.im * 0.97});
        std::vector<std::uint16_t> indexes(points.size());
        PointQueue queue(points.size());
        const KernelTally tally = IteratePoints(v, points, indexes, queue);
        std::uint64_t plainPasses = 0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const OrbitResult plain = IterateOrbit(v, points[k].re, points[k].im, CycleCheck::Off);
            plainPasses += static_cast<std::uint64_t>(plain.Count);
            EXPECT_EQ(indexes[k], ColorIndex(v, plain)) << Describe(mode);
        }
        EXPECT_GT(tally.Proofs, 0u) << Describe(mode);
        EXPECT_LT(tally.Passes, plainPasses / 4) << Describe(mode);
    }
}

TEST(InsideProof, OrbitsOfTheMainCardioidAndPeriodTwoDiscAreProvenEarly) {
    // Constants whose cycle of period 1 (main cardioid) or 2 (the disc left of it) has a
    // multiplier of modulus 0.8: the rounded orbit repeats exactly only after about 300 passes,
    // but it is near enough to be proven long before the first regular attempt at pass 256.
    WorkingValues v = Values({FormulaPower::Square, false, false}, 64000);
    std::vector<PlanePoint> points;
    for (int k = 0; k < 12; ++k) {
        const std::complex<double> m = std::polar(0.8, 2 * M_PI * (k + 0.5) / 12);
        const std::complex<double> disc = m / 4.0 - 1.0;
        points.push_back(MainCardioidConstant(m));
        points.push_back({disc.real(), disc.imag()});
    }
    const KernelTally tally = IterateAndCompareWithThePlainLoop(v, points);
    EXPECT_EQ(tally.Proofs, points.size());
    EXPECT_LT(tally.Passes, 128 * points.size());
}

TEST(InsideProof, SlowlySettlingOrbitsAreProvenSoonAfterTheyComeNearTheirCycle) {
    // Constants of the main cardioid whose fixed point has a multiplier of modulus 0.99 or
    // 0.999: the orbit of 0 comes near it only after a few hundred (thousand) passes, and
    // rounded, never repeats exactly. The disc is centred on the fixed point, not on the
    // orbit's iterate, so that the proof holds once the orbit is within the order of 1 - |m|
    // of it.
    WorkingValues v = Values({FormulaPower::Square, false, false}, 64000);
    // Multipliers and the passes a point may take on average (a disc centred on the iterate
    // takes 1235 and 8464).
    const std::pair<double, std::uint64_t> cases[] = {{0.99, 900}, {0.999, 7000}};
    for (const auto& [multiplier, mostPasses] : cases) {
        std::vector<PlanePoint> points;
        for (int k = 0; k < 8; ++k)
            points.push_back(
                MainCardioidConstant(std::polar(multiplier, 2 * M_PI * (k + 0.5) / 8)));
        const KernelTally tally = IterateAndCompareWithThePlainLoop(v, points);
        EXPECT_EQ(tally.Proofs, points.size()) << multiplier;
        EXPECT_LT(tally.Passes, mostPasses * points.size()) << multiplier;
    }
}

TEST(InsideProof, InternalModKeepsTheFullOrbit) {
    // Internal mod colours inside points by their closing values: no proof may cut the orbit
    // short.
    WorkingValues v = Values({FormulaPower::Square, false, false}, 5000);
    v.ColorByMode = ColourRule::InternalModulus;
    std::vector<PlanePoint> points;
    for (int k = 0; k < 32; ++k)
        points.push_back({-0.1 + 0.01 * k, 0.2 + 0.003 * k});
    EXPECT_EQ(IterateAndCompareWithThePlainLoop(v, points).Proofs, 0u);
}

} // namespace
