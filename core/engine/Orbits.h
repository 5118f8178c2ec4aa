// The orbit of one point under each formula, as a small state type: Start (before the loop),
// Step (one pass; true when the pass escapes), SameState and the closing values. Every
// statement is one rounded x87 operation in the defined order; files that include this are
// compiled with -ffp-contract=off, so the compiler may not fuse or reorder. The loops over
// these types (RunFrom, RunDetectingCycles) are written once; after inlining the state lives in
// x87 registers.
#pragma once

#include "engine/Kernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

namespace kernel {

using Real = long double;

// The constant and the starting value of one point, after the "+C^2" squaring and the choice
// between Mandelbrot and Julia mode. All four are doubles.
struct PointSetup {
    double x0, y0, cr, ci;
};

inline PointSetup SetUpPoint(const WorkingValues& values, double re, double im) {
    double cr = re, ci = im;
    if (values.SquareC) {
        const Real t = (2.0L * cr) * ci;
        cr = static_cast<double>(static_cast<Real>(cr) * cr - static_cast<Real>(ci) * ci);
        ci = static_cast<double>(t);
    }
    if (values.JuliaMode) return {cr, ci, values.PerturbRe, values.PerturbIm};
    return {values.PerturbRe, values.PerturbIm, cr, ci};
}

inline OrbitResult Closing(std::int32_t count, Real rr, Real ii, Real mm) {
    return {count, static_cast<double>(rr), static_cast<double>(ii), static_cast<double>(mm)};
}

// z <- z^2 + c, software-pipelined: bigX is the real part of the iterate the next pass tests,
// formed at the end of every pass, also the last one.
struct SquareOrbit {
    Real bigX, p, yy;

    void Start(const PointSetup& s) {
        const Real zx = s.x0, zy = s.y0;
        bigX = (zx * zx + s.cr) - zy * zy;
        p = (zy + zy) * zx;
        yy = zy * zy;
    }
    bool Step(double cr, double ci, double b) {
        const Real y = p + ci;
        const Real xx = bigX * bigX;
        p = (bigX + bigX) * y;
        yy = y * y;
        const Real m = yy + xx;
        bigX = (xx + cr) - yy;
        return m > b;
    }
    // The whole carried state: yy is only read by the closing values.
    bool SameState(const SquareOrbit& o) const { return bigX == o.bigX && p == o.p; }
    // A NaN in bigX makes xx, m and the next bigX and p NaN; a NaN in p makes y and with it
    // every value of the pass NaN. So a NaN here is in bigX and p from the next pass on, and
    // in yy from the pass after.
    bool HasNaN() const { return std::isnan(bigX) || std::isnan(p); }
    OrbitResult Close(std::int32_t count, Real cr) const {
        // The real square is recovered from the value already formed for the next pass.
        const Real rr = (bigX - cr) + yy;
        return Closing(count, rr, yy, rr + yy);
    }
};

// The carried squares of z^3, z^4 and z^8 are formed again from the iterate at the start of
// each pass: the same operation on the same operands gives the same value, and the smaller
// state lets two points share the x87's eight registers. Each type has a hand-written pair loop
// (PairPasses, in PairLoops.cpp) that makes exactly the passes of Step for two points at once.
// The state of z^3, z^4 and z^8: the iterate. The carried squares are functions of it, so it is
// the whole state.
struct IterateState {
    Real x, y;

    void Start(const PointSetup& s) {
        x = s.x0;
        y = s.y0;
    }
    bool SameState(const IterateState& o) const { return x == o.x && y == o.y; }
    // In z^3, z^4 and z^8 a NaN in x or y reaches both parts of the next iterate through xx
    // or yy (and x * y), so from the next pass on the whole state is NaN.
    bool HasNaN() const { return std::isnan(x) || std::isnan(y); }
};

struct CubeOrbit : IterateState {
    bool Step(double cr, double ci, double b) {
        const Real xx = x * x, yy = y * y;
        const Real nx = (xx - ((yy + yy) + yy)) * x + cr;
        const Real ny = (((xx + xx) + xx) - yy) * y + ci;
        x = nx;
        y = ny;
        return Modulus() > b;
    }
    Real Modulus() const { return x * x + y * y; }
    OrbitResult Close(std::int32_t count) const { return Closing(count, x * x, y * y, Modulus()); }
    static std::int32_t PairPasses(CubeOrbit& o0, CubeOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit);
};

struct FourthOrbit : IterateState {
    bool Step(double cr, double ci, double b) {
        const Real xx = x * x, yy = y * y, p = x * y;
        const Real a = xx - yy;
        const Real twoP = p + p;
        const Real q = twoP + twoP;
        y = q * a + ci;
        x = (a * a - p * q) + cr;
        return Modulus() > b;
    }
    Real Modulus() const { return y * y + x * x; }
    OrbitResult Close(std::int32_t count) const { return Closing(count, x * x, y * y, Modulus()); }
    static std::int32_t PairPasses(FourthOrbit& o0, FourthOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit);
};

struct EighthOrbit : IterateState {
    bool Step(double cr, double ci, double b) {
        // Each doubled product is formed once and added to itself.
        const Real xx = x * x, yy = y * y;
        const Real a1 = xx - yy;
        const Real xy = x * y;
        const Real b1 = xy + xy;
        const Real a2 = a1 * a1 - b1 * b1;
        const Real ab1 = a1 * b1;
        const Real b2 = ab1 + ab1;
        const Real ab2 = a2 * b2;
        x = (a2 * a2 - b2 * b2) + cr;
        y = (ab2 + ab2) + ci;
        return Modulus() > b;
    }
    Real Modulus() const { return x * x + y * y; }
    OrbitResult Close(std::int32_t count) const { return Closing(count, x * x, y * y, Modulus()); }
    static std::int32_t PairPasses(EighthOrbit& o0, EighthOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit);
};

// Runs passes count+1, count+2, ... until one escapes or the limit is reached.
template <class Orbit>
std::int32_t RunFrom(Orbit& orbit, std::int32_t count, const PointSetup& s, double b,
                     std::int32_t limit) {
    bool escaped;
    do {
        ++count;
        escaped = orbit.Step(s.cr, s.ci, b);
    } while (!escaped && count < limit);
    return count;
}

// The passes left to an orbit whose carried state holds a NaN (HasNaN). The NaN stays in the
// state for good, so every later squared modulus is NaN, and a NaN never escapes (m > B is
// false): the count is the limit. After two more passes every carried value and every closing
// value is NaN, and the colour rules read nothing of a NaN but that it is one (its Trunc is the
// out-of-range value), so the passes beyond those two change nothing that can be seen. This
// matters because x87 arithmetic on NaNs is hundreds of times slower: a degenerate view
// (infinite or NaN coordinates, an infinite bailout) would otherwise take minutes.
template <class Orbit>
std::int32_t RunOutNaN(Orbit& orbit, std::int32_t count, const PointSetup& s, double b,
                       std::int32_t limit) {
    for (std::int32_t rest = std::min(limit - count, 2); rest > 0; --rest)
        orbit.Step(s.cr, s.ci, b);
    return limit;
}

// Runs passes like RunFrom, watching for an exact repetition of the whole state, compared
// with ==, never with a tolerance. The state is saved at the start of each window and every
// later state compared with it (Brent's method); a match after p passes means the orbit cycles
// with period p forever without escaping, so the state at the limit follows from the period by
// running only the remainder of the last cycle. A NaN never compares equal; an orbit that
// holds one is seen at the end of a window and run out by RunOutNaN.
//
// Windows grow 1, 2, 4, 8, 16, then stay at 16 passes for 16 windows, then 32 for 16 windows,
// and so on: most interior orbits settle into short cycles, which short windows catch soon
// after they begin, while growing windows still catch every period in the end.
template <class Orbit>
std::int32_t RunDetectingCycles(Orbit& orbit, std::int32_t count, const PointSetup& s, double b,
                                std::int32_t limit) {
    constexpr std::int32_t FirstSteadyWindow = 16, WindowsPerSize = 16;
    Orbit saved = orbit;
    std::int32_t window = 1, passes = 0, windowsAtSize = 0;
    while (count < limit) {
        ++count;
        if (orbit.Step(s.cr, s.ci, b)) return count;
        ++passes;
        if (orbit.SameState(saved)) {
            // These passes repeat passes already made, none of which escaped.
            for (std::int32_t rest = (limit - count) % passes; rest > 0; --rest)
                orbit.Step(s.cr, s.ci, b);
            return limit;
        }
        if (passes == window) {
            if (orbit.HasNaN()) return RunOutNaN(orbit, count, s, b, limit);
            saved = orbit;
            passes = 0;
            if (window < FirstSteadyWindow || ++windowsAtSize == WindowsPerSize) {
                window *= 2;
                windowsAtSize = 0;
            }
        }
    }
    return count;
}

} // namespace kernel
