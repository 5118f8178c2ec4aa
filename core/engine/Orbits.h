// The orbit of one point under each formula, as a small state type: Start (before the loop),
// Step (one pass; true when the pass escapes), SameState and the closing values. Every
// statement is one rounded x87 operation in the defined order; files that include this are
// compiled with -ffp-contract=off, so the compiler may not fuse or reorder. The loops over
// these types (RunFrom, RunDetectingCycles) are written once; after inlining the state lives in
// x87 registers.
#pragma once

#include "core/engine/OrbitResult.h"
#include "core/engine/WorkingValues.h"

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
    static constexpr int Power = 2;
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
    // The iterate whose modulus the next pass tests.
    void Iterate(const PointSetup& s, Real& x, Real& y) const {
        x = bigX;
        y = p + s.ci;
    }
    // One pass from iterate to iterate, with the operations of Step, not pipelined. Num is Real
    // or a bound on the rounding (see InsideProof.h).
    template <class Num> static void Map(Num& x, Num& y, const Num& cr, const Num& ci) {
        const Num xx = x * x, yy = y * y;
        const Num ny = (x + x) * y + ci;
        x = (xx + cr) - yy;
        y = ny;
    }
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
    void Iterate(const PointSetup&, Real& ix, Real& iy) const {
        ix = x;
        iy = y;
    }
    // In z^3, z^4 and z^8 a NaN in x or y reaches both parts of the next iterate through xx
    // or yy (and x * y), so from the next pass on the whole state is NaN.
    bool HasNaN() const { return std::isnan(x) || std::isnan(y); }
};

struct CubeOrbit : IterateState {
    static constexpr int Power = 3;
    // One pass from iterate to iterate. Num is Real or a bound on the rounding (InsideProof.h).
    template <class Num> static void Map(Num& x, Num& y, const Num& cr, const Num& ci) {
        const Num xx = x * x, yy = y * y;
        const Num nx = (xx - ((yy + yy) + yy)) * x + cr;
        const Num ny = (((xx + xx) + xx) - yy) * y + ci;
        x = nx;
        y = ny;
    }
    bool Step(double cr, double ci, double b) {
        Map<Real>(x, y, cr, ci);
        return Modulus() > b;
    }
    Real Modulus() const { return x * x + y * y; }
    OrbitResult Close(std::int32_t count) const { return Closing(count, x * x, y * y, Modulus()); }
    static std::int32_t PairPasses(CubeOrbit& o0, CubeOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit);
};

struct FourthOrbit : IterateState {
    static constexpr int Power = 4;
    template <class Num> static void Map(Num& x, Num& y, const Num& cr, const Num& ci) {
        const Num xx = x * x, yy = y * y, p = x * y;
        const Num a = xx - yy;
        const Num twoP = p + p;
        const Num q = twoP + twoP;
        y = q * a + ci;
        x = (a * a - p * q) + cr;
    }
    bool Step(double cr, double ci, double b) {
        Map<Real>(x, y, cr, ci);
        return Modulus() > b;
    }
    Real Modulus() const { return y * y + x * x; }
    OrbitResult Close(std::int32_t count) const { return Closing(count, x * x, y * y, Modulus()); }
    static std::int32_t PairPasses(FourthOrbit& o0, FourthOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit);
};

struct EighthOrbit : IterateState {
    static constexpr int Power = 8;
    template <class Num> static void Map(Num& x, Num& y, const Num& cr, const Num& ci) {
        // Each doubled product is formed once and added to itself.
        const Num xx = x * x, yy = y * y;
        const Num a1 = xx - yy;
        const Num xy = x * y;
        const Num b1 = xy + xy;
        const Num a2 = a1 * a1 - b1 * b1;
        const Num ab1 = a1 * b1;
        const Num b2 = ab1 + ab1;
        const Num ab2 = a2 * b2;
        x = (a2 * a2 - b2 * b2) + cr;
        y = (ab2 + ab2) + ci;
    }
    bool Step(double cr, double ci, double b) {
        Map<Real>(x, y, cr, ci);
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

// Watches an orbit for an exact repetition of its whole state, compared with ==, never with a
// tolerance. The state is saved at the start of each window and every later state compared with
// it (Brent's method); a match after p passes means the orbit cycles with period p forever
// without escaping. A NaN never compares equal; an orbit that holds one is seen at the end of a
// window.
//
// Windows grow 1, 2, 4, 8, 16, then stay at 16 passes for 16 windows, then 32 for 16 windows,
// and so on: most interior orbits settle into short cycles, which short windows catch soon
// after they begin, while growing windows still catch every period in the end.
template <class Orbit> class CycleWatch {
public:
    enum Sight { Nothing, Cycle, NaN };

    explicit CycleWatch(const Orbit& orbit) : saved_(orbit) {}

    // After a pass that did not escape: whether its state repeats the saved one, Period()
    // passes earlier, or holds a NaN.
    Sight Look(const Orbit& orbit) {
        ++passes_;
        if (orbit.SameState(saved_)) return Cycle;
        if (passes_ == window_) {
            if (orbit.HasNaN()) return NaN;
            Restart(orbit);
            if (window_ < FirstSteadyWindow || ++windowsAtSize_ == WindowsPerSize) {
                window_ *= 2;
                windowsAtSize_ = 0;
            }
        }
        return Nothing;
    }
    std::int32_t Period() const { return passes_; }
    // Saves the state anew, after passes made without the watch.
    void Restart(const Orbit& orbit) {
        saved_ = orbit;
        passes_ = 0;
    }

private:
    static constexpr std::int32_t FirstSteadyWindow = 16, WindowsPerSize = 16;
    Orbit saved_;
    std::int32_t window_ = 1, passes_ = 0, windowsAtSize_ = 0;
};

// How a run of passes ended: with the count of the result (known), or at the pass it was
// asked to stop at (not yet known). passes: the passes made until the result was known.
struct RunEnd {
    std::int32_t count;
    std::int32_t passes;
    bool known;
    bool proven = false; // known never to escape (see InsideProof.h)
};

// Runs passes count+1, ... until one escapes, the state repeats or holds a NaN, or pass
// `until` (at most the limit) is made. A repeating orbit goes on from its state at the limit,
// which follows from the period by running only the remainder of the last cycle.
template <class Orbit>
RunEnd RunWatching(Orbit& orbit, std::int32_t count, const PointSetup& s, double b,
                   std::int32_t limit, std::int32_t until, CycleWatch<Orbit>& watch) {
    while (count < until) {
        ++count;
        if (orbit.Step(s.cr, s.ci, b)) return {count, count, true};
        switch (watch.Look(orbit)) {
        case CycleWatch<Orbit>::Nothing:
            break;
        case CycleWatch<Orbit>::Cycle:
            // These passes repeat passes already made, none of which escaped.
            for (std::int32_t rest = (limit - count) % watch.Period(); rest > 0; --rest)
                orbit.Step(s.cr, s.ci, b);
            return {limit, count, true};
        case CycleWatch<Orbit>::NaN:
            return {RunOutNaN(orbit, count, s, b, limit), count, true};
        }
    }
    return {count, count, count >= limit};
}

// Runs passes like RunFrom, watching for an exact repetition; the result is exactly the plain
// loop's.
template <class Orbit>
RunEnd RunDetectingCycles(Orbit& orbit, std::int32_t count, const PointSetup& s, double b,
                          std::int32_t limit) {
    CycleWatch<Orbit> watch(orbit);
    return RunWatching(orbit, count, s, b, limit, limit, watch);
}

} // namespace kernel
