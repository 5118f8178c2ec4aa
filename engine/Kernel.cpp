// The iteration kernel's entry points: one point or two at a time, with or without watching for
// cycles, and the colour rules that turn an orbit into a palette index.
#include "engine/Kernel.h"

#include "engine/IntegerMath.h"
#include "engine/Orbits.h"
#include "engine/PairLoops.h"

#include <algorithm>

using namespace kernel;

namespace {

OrbitResult CloseOrbit(const SquareOrbit& orbit, std::int32_t count, const PointSetup& s) {
    return orbit.Close(count, s.cr);
}
template <class Orbit>
OrbitResult CloseOrbit(const Orbit& orbit, std::int32_t count, const PointSetup&) {
    return orbit.Close(count);
}

template <class Orbit>
OrbitResult IterateOne(const PointSetup& s, double bailout, std::int32_t limit, bool detectCycles) {
    Orbit orbit;
    orbit.Start(s);
    const std::int32_t count = detectCycles ? RunDetectingCycles(orbit, 0, s, bailout, limit)
                                            : RunFrom(orbit, 0, s, bailout, limit);
    return CloseOrbit(orbit, count, s);
}

// The passes after the pair loop: alone, watching for cycles or not.
template <class Orbit>
std::int32_t RunAlone(Orbit& orbit, std::int32_t count, const PointSetup& s, double b,
                      std::int32_t limit, CycleCheck cycles) {
    return cycles == CycleCheck::Detect ? RunDetectingCycles(orbit, count, s, b, limit)
                                        : RunFrom(orbit, count, s, b, limit);
}

// How many passes two points make together when cycles are watched for. The pair loop has no
// registers left to watch for cycles, so points that live longer go on alone with the watch;
// most points that escape at all escape before this.
constexpr std::int32_t PairPassesBeforeCycleWatch = 128;

std::int32_t PairStop(std::int32_t stop, CycleCheck cycles) {
    return cycles == CycleCheck::Detect ? std::min(stop, PairPassesBeforeCycleWatch) : stop;
}

void IterateSquarePair(const PointSetup& s0, const PointSetup& s1, double bailout,
                       std::int32_t limit, CycleCheck cycles, OrbitResult out[2]) {
    SquareOrbit o0, o1;
    o0.Start(s0);
    o1.Start(s1);
    std::int32_t count0 = 0, count1 = 0;
    bool done0 = false, done1 = false;
    // The pair loop stops one pass short of the limit at least: only the single-point loop
    // keeps the yy of a pass that ends by reaching the limit, and the closing values need it.
    if (limit > 1) {
        std::int32_t escaped;
        const std::int32_t count =
            SquarePairPasses(o0, o1, s0, s1, bailout, PairStop(limit - 1, cycles), &escaped);
        done0 = escaped == 1;
        done1 = escaped == 2;
        count0 = count;
        count1 = done0 ? count - 1 : count;
    }
    if (!done0) count0 = RunAlone(o0, count0, s0, bailout, limit, cycles);
    if (!done1) count1 = RunAlone(o1, count1, s1, bailout, limit, cycles);
    out[0] = o0.Close(count0, s0.cr);
    out[1] = o1.Close(count1, s1.cr);
}

// Two points in one loop: while one waits for a result, the other keeps the x87 units busy.
// Both make the same passes until either escapes or the limit is reached; the other then goes
// on alone from the pass it reached.
template <class Orbit>
void IterateTwo(const PointSetup& s0, const PointSetup& s1, double bailout, std::int32_t limit,
                CycleCheck cycles, OrbitResult out[2]) {
    Orbit o0, o1;
    o0.Start(s0);
    o1.Start(s1);
    const double constants[4] = {s0.cr, s0.ci, s1.cr, s1.ci};
    const std::int32_t count =
        Orbit::PairPasses(o0, o1, constants, bailout, PairStop(limit, cycles));
    std::int32_t count0 = count, count1 = count;
    if (count < limit && !(o0.Modulus() > bailout))
        count0 = RunAlone(o0, count, s0, bailout, limit, cycles);
    if (count < limit && !(o1.Modulus() > bailout))
        count1 = RunAlone(o1, count, s1, bailout, limit, cycles);
    out[0] = o0.Close(count0);
    out[1] = o1.Close(count1);
}

} // namespace

OrbitResult IterateOrbit(const WorkingValues& values, double re, double im, CycleCheck cycles) {
    const PointSetup s = SetUpPoint(values, re, im);
    const bool detect = cycles == CycleCheck::Detect;
    switch (values.FormulaKind) {
    case 1:
        return IterateOne<CubeOrbit>(s, values.Bailout, values.IterLimit, detect);
    case 2:
        return IterateOne<FourthOrbit>(s, values.Bailout, values.IterLimit, detect);
    case 3:
        return IterateOne<EighthOrbit>(s, values.Bailout, values.IterLimit, detect);
    default:
        return IterateOne<SquareOrbit>(s, values.Bailout, values.IterLimit, detect);
    }
}

std::array<OrbitResult, 2> IterateOrbitPair(const WorkingValues& values, double re0, double im0,
                                            double re1, double im1, CycleCheck cycles) {
    const PointSetup s0 = SetUpPoint(values, re0, im0);
    const PointSetup s1 = SetUpPoint(values, re1, im1);
    const double b = values.Bailout;
    const std::int32_t n = values.IterLimit;
    std::array<OrbitResult, 2> out;
    switch (values.FormulaKind) {
    case 1:
        IterateTwo<CubeOrbit>(s0, s1, b, n, cycles, out.data());
        break;
    case 2:
        IterateTwo<FourthOrbit>(s0, s1, b, n, cycles, out.data());
        break;
    case 3:
        IterateTwo<EighthOrbit>(s0, s1, b, n, cycles, out.data());
        break;
    default:
        IterateSquarePair(s0, s1, b, n, cycles, out.data());
        break;
    }
    return out;
}

std::uint16_t ColorIndex(const WorkingValues& values, const OrbitResult& orbit) {
    const std::int32_t n = values.IterLimit;
    const std::int32_t l = values.ColorCount;
    const Real b = values.Bailout;
    const Real s = values.ColorByScale;
    const std::int32_t count = orbit.Count;
    const Real rr = orbit.RR, ii = orbit.II, mm = orbit.MM;

    std::int32_t r;
    if (count < n) {
        switch (values.ColorByMode) {
        case 1:
            r = Mod(Trunc((rr / b) * s), n);
            break;
        case 2:
            r = Mod(Trunc((ii / b) * s), n);
            break;
        case 3:
            r = Mod(Trunc((mm / b) * s), n);
            break;
        case 4:
            r = n;
            break;
        case 5:
            r = Mod(Trunc(count * (mm / b)), n);
            break;
        case 6:
            r = Mod(Round(count * b + mm / b), n);
            break;
        default:
            r = count;
            break;
        }
    } else if (values.ColorByMode == 4) {
        // Wrapping add: the 32-bit result of the conversion plus one, as the hardware adds.
        r = static_cast<std::int32_t>(static_cast<std::uint32_t>(Trunc(s * mm)) + 1u);
    } else {
        r = n;
    }

    std::int32_t index;
    if (r < 1) {
        index = 1;
    } else if (r <= l) {
        index = r;
    } else if (r >= n) {
        index = l;
    } else {
        switch (values.OverflowMode) {
        case 0:
            index = Mod(r, l);
            break;
        case 1:
            index = Mod(r - 6000, 10000) + 6000;
            break;
        case 3:
            index = l - 2;
            break;
        default:
            index = Div(r, Div(n, l) + 1);
            break;
        }
    }
    return static_cast<std::uint16_t>(index);
}

std::uint16_t IteratePoint(const WorkingValues& values, double re, double im, CycleCheck cycles) {
    return ColorIndex(values, IterateOrbit(values, re, im, cycles));
}

std::array<std::uint16_t, 2> IteratePointPair(const WorkingValues& values, double re0, double im0,
                                              double re1, double im1, CycleCheck cycles) {
    const auto orbits = IterateOrbitPair(values, re0, im0, re1, im1, cycles);
    return {ColorIndex(values, orbits[0]), ColorIndex(values, orbits[1])};
}
