// The iteration kernel. Every statement below is one rounded x87 operation in the defined
// order; the core is compiled with -ffp-contract=off so the compiler may not fuse or reorder.
//
// Each formula is a small state type with Start (before the loop), Step (one pass; true when
// the pass escapes) and Close (the closing values). The single-point and two-point loops are
// written once over those types; after inlining the state lives in x87 registers.
#include "engine/Kernel.h"

#include "engine/IntegerMath.h"

#include <algorithm>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

namespace {

using Real = long double;

// The constant and the starting value of one point, after the "+C^2" squaring and the choice
// between Mandelbrot and Julia mode. All four are doubles.
struct PointSetup {
    double x0, y0, cr, ci;
};

PointSetup SetUpPoint(const WorkingValues& values, double re, double im) {
    double cr = re, ci = im;
    if (values.SquareC) {
        const Real t = (2.0L * cr) * ci;
        cr = static_cast<double>(static_cast<Real>(cr) * cr - static_cast<Real>(ci) * ci);
        ci = static_cast<double>(t);
    }
    if (values.JuliaMode) return {cr, ci, values.PerturbRe, values.PerturbIm};
    return {values.PerturbRe, values.PerturbIm, cr, ci};
}

OrbitResult Closing(std::int32_t count, Real rr, Real ii, Real mm) {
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
    OrbitResult Close(std::int32_t count, Real cr) const {
        // The real square is recovered from the value already formed for the next pass.
        const Real rr = (bigX - cr) + yy;
        return Closing(count, rr, yy, rr + yy);
    }
};

// The carried squares of z^3, z^4 and z^8 are formed again from the iterate at the start of
// each pass: the same operation on the same operands gives the same value, and the smaller
// state lets two points share the x87's eight registers. Each type has a hand-written pair loop
// (PairPasses, below) that makes exactly the passes of Step for two points at once.
struct CubeOrbit {
    Real x, y;

    void Start(const PointSetup& s) {
        x = s.x0;
        y = s.y0;
    }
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
    // The carried squares are functions of the iterate, so the iterate is the whole state.
    bool SameState(const CubeOrbit& o) const { return x == o.x && y == o.y; }
    static std::int32_t PairPasses(CubeOrbit& o0, CubeOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit);
};

struct FourthOrbit {
    Real x, y;

    void Start(const PointSetup& s) {
        x = s.x0;
        y = s.y0;
    }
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
    // The carried squares are functions of the iterate, so the iterate is the whole state.
    bool SameState(const FourthOrbit& o) const { return x == o.x && y == o.y; }
    static std::int32_t PairPasses(FourthOrbit& o0, FourthOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit);
};

struct EighthOrbit {
    Real x, y;

    void Start(const PointSetup& s) {
        x = s.x0;
        y = s.y0;
    }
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
    // The carried squares are functions of the iterate, so the iterate is the whole state.
    bool SameState(const EighthOrbit& o) const { return x == o.x && y == o.y; }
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

// Runs passes like RunFrom, watching for an exact repetition of the whole state, compared
// with ==, never with a tolerance. The state is saved at the start of each window and every
// later state compared with it (Brent's method); a match after p passes means the orbit cycles
// with period p forever without escaping, so the state at the limit follows from the period by
// running only the remainder of the last cycle. A NaN never compares equal: such an orbit runs
// to the limit as before.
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

// The z^2 pair loop written for the x87 directly. The compiler's version of the generic pair
// loop spills 80-bit values every pass; here X and P of both points and the bailout stay on the
// register stack (5 of 8 registers) and the four constants are read as double operands, which
// is exact because they are doubles. Each pass is the same sequence of rounded operations as
// SquareOrbit::Step (m is formed as xx + yy, the same sum).
//
// Runs passes count = 1, 2, ... for both points while count < stop and neither escapes. Returns
// the last pass started; *escaped is 0 (stopped), 1 (point 0 escaped on that pass; point 1 has
// not made it) or 2 (point 1 escaped; both made it). The states and, for the point that
// escaped, its yy are written back.
std::int32_t SquarePairPasses(SquareOrbit& o0, SquareOrbit& o1, const PointSetup& s0,
                              const PointSetup& s1, double bailout, std::int32_t stop,
                              std::int32_t* escaped) {
    std::int32_t count = 0;
    std::int32_t which;
    asm volatile(
        // Loop-top stack: X0 P0 X1 P1 B. (Note: GNU as spells the x87's "st(i) = st - st(i),
        // pop" as fsubp %st, %st(i).)
        "fldl   %[b]\n\t"
        "fldt   %[p1]\n\t"
        "fldt   %[x1]\n\t"
        "fldt   %[p0]\n\t"
        "fldt   %[x0]\n\t"
        "1:\n\t"
        "addl   $1, %[count]\n\t"
        // Point 0.
        "fldl   %[ci0]\n\t"
        "faddp  %%st, %%st(2)\n\t" // X y X1 P1 B            y = P + ci
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t" // yy X y                 yy = y * y
        "fld    %%st(1)\n\t"
        "fadd   %%st(0), %%st\n\t" // X+X yy X y
        "fmulp  %%st, %%st(3)\n\t" // yy X P'                P' = (X + X) * y
        "fxch   %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t" // xx yy P'               xx = X * X
        "fld    %%st(0)\n\t"
        "fadd   %%st(2), %%st\n\t" // m xx yy P' X1 P1 B     m = yy + xx
        "fcomip %%st(6), %%st\n\t" // m > B ?  (unordered: no)
        "ja     2f\n\t"
        "faddl  %[cr0]\n\t"        // xx+cr yy P'
        "fsubp  %%st, %%st(1)\n\t" // X' P' X1 P1 B          X' = (xx + cr) - yy
        // Point 1, the same passes on the lower half of the stack.
        "fldl   %[ci1]\n\t"
        "faddp  %%st, %%st(4)\n\t" // X0 P0 X1 y B
        "fld    %%st(3)\n\t"
        "fmul   %%st(0), %%st\n\t" // yy X0 P0 X1 y
        "fld    %%st(3)\n\t"
        "fadd   %%st(0), %%st\n\t" // X+X yy X0 P0 X1 y
        "fmulp  %%st, %%st(5)\n\t" // yy X0 P0 X1 P' B
        "fxch   %%st(3)\n\t"
        "fmul   %%st(0), %%st\n\t" // xx X0 P0 yy P'
        "fld    %%st(0)\n\t"
        "fadd   %%st(4), %%st\n\t" // m xx X0 P0 yy P' B
        "fcomip %%st(6), %%st\n\t"
        "ja     3f\n\t"
        "faddl  %[cr1]\n\t"        // xx+cr X0 P0 yy P' B
        "fsubp  %%st, %%st(3)\n\t" // X0 P0 X' P' B
        "cmpl   %[stop], %[count]\n\t"
        "jl     1b\n\t"
        // Stopped: X0 P0 X1 P1 B.
        "movl   $0, %[which]\n\t"
        "fstpt  %[x0]\n\t"
        "fstpt  %[p0]\n\t"
        "fstpt  %[x1]\n\t"
        "fstpt  %[p1]\n\t"
        "fstp   %%st(0)\n\t"
        "jmp    4f\n\t"
        // Point 0 escaped: xx yy P0' X1 P1 B. X0' is still formed; yy is kept.
        "2:\n\t"
        "movl   $1, %[which]\n\t"
        "faddl  %[cr0]\n\t"
        "fsub   %%st(1), %%st\n\t" // X0' yy P0' X1 P1 B
        "fstpt  %[x0]\n\t"
        "fstpt  %[yy0]\n\t"
        "fstpt  %[p0]\n\t"
        "fstpt  %[x1]\n\t"
        "fstpt  %[p1]\n\t"
        "fstp   %%st(0)\n\t"
        "jmp    4f\n\t"
        // Point 1 escaped: xx X0' P0' yy P1' B.
        "3:\n\t"
        "movl   $2, %[which]\n\t"
        "faddl  %[cr1]\n\t"
        "fsub   %%st(3), %%st\n\t" // X1' X0' P0' yy P1' B
        "fstpt  %[x1]\n\t"
        "fstpt  %[x0]\n\t"
        "fstpt  %[p0]\n\t"
        "fstpt  %[yy1]\n\t"
        "fstpt  %[p1]\n\t"
        "fstp   %%st(0)\n\t"
        "4:\n\t"
        : [count] "+r"(count), [which] "=r"(which), [x0] "+m"(o0.bigX), [p0] "+m"(o0.p),
          [yy0] "+m"(o0.yy), [x1] "+m"(o1.bigX), [p1] "+m"(o1.p), [yy1] "+m"(o1.yy)
        : [cr0] "m"(s0.cr), [ci0] "m"(s0.ci), [cr1] "m"(s1.cr), [ci1] "m"(s1.ci), [b] "m"(bailout),
          [stop] "r"(stop)
        : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    *escaped = which;
    return count;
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

// The hand-written pair loops of z^3, z^4 and z^8. Loop-top stack: x y of the point whose
// pass comes next, x y of the other point, B; each pass ends by swapping the two states, so the
// same text (.rept 2) serves both points. The constants are read as double operands (exact:
// they are doubles) because nine values do not fit the eight registers. Returns the last pass
// made; both points made it.
std::int32_t CubeOrbit::PairPasses(CubeOrbit& o0, CubeOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit) {
    std::int32_t count = 0;
    const double* c = constants;
    std::uint32_t any = 0, t;
    asm volatile(
        // Loop-top stack: x y of the point whose pass is next, x y of the other, B.
        "fldl   %[b]\n\t"
        "fldt   %[y1]\n\t"
        "fldt   %[x1]\n\t"
        "fldt   %[y0]\n\t"
        "fldt   %[x0]\n\t"
        "1:\n\t"
        "addl   $1, %[count]\n\t"
        // One pass of each point; the constants (cr, ci) of point 0, then of point 1.
        ".rept  2\n\t"
        "fld    %%st(0)\n\t"       // x x y X Y B
        "fmul   %%st(0), %%st\n\t" // xx x y
        "fld    %%st(2)\n\t"
        "fmul   %%st(0), %%st\n\t" // yy xx x y
        "fld    %%st(0)\n\t"
        "fadd   %%st(0), %%st\n\t"
        "fadd   %%st(1), %%st\n\t" // (yy + yy) + yy
        "fsubr  %%st(2), %%st\n\t" // a = xx - 3yy
        "fmulp  %%st, %%st(3)\n\t" // yy xx x*a y
        "fxch   %%st(2)\n\t"
        "faddl  (%[c])\n\t" // nx yy y (after the swaps)
        "fxch   %%st(1)\n\t"
        "fld    %%st(0)\n\t"
        "fadd   %%st(0), %%st\n\t"
        "faddp  %%st, %%st(1)\n\t" // (xx + xx) + xx
        "fsub   %%st(2), %%st\n\t" // b = 3xx - yy
        "fmulp  %%st, %%st(3)\n\t"
        "fxch   %%st(2)\n\t" // y*b
        "faddl  8(%[c])\n\t" // ny
        "fstp   %%st(1)\n\t" // ny nx X Y B
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t"
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t"
        "faddp  %%st, %%st(1)\n\t" // m = nx^2 + ny^2
        "fcomip %%st(5), %%st\n\t" // m > B ?  (unordered: no)
        "seta   %b[t]\n\t"
        "orb    %b[t], %b[any]\n\t"
        "fxch   %%st(3)\n\t" // X Y nx ny B
        "fxch   %%st(1)\n\t"
        "fxch   %%st(2)\n\t"
        "addq   $16, %[c]\n\t"
        ".endr\n\t"
        "subq   $32, %[c]\n\t"
        "testb  %b[any], %b[any]\n\t"
        "jnz    2f\n\t"
        "cmpl   %[limit], %[count]\n\t"
        "jl     1b\n\t"
        "2:\n\t"
        "fstpt  %[x0]\n\t"
        "fstpt  %[y0]\n\t"
        "fstpt  %[x1]\n\t"
        "fstpt  %[y1]\n\t"
        "fstp   %%st(0)\n\t"
        : [count] "+r"(count), [any] "+q"(any), [t] "=&q"(t), [c] "+r"(c), [x0] "+m"(o0.x),
          [y0] "+m"(o0.y), [x1] "+m"(o1.x), [y1] "+m"(o1.y)
        : [b] "m"(bailout), [limit] "r"(limit),
          "m"(*reinterpret_cast<const double(*)[4]>(constants))
        : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return count;
}

std::int32_t FourthOrbit::PairPasses(FourthOrbit& o0, FourthOrbit& o1, const double constants[4],
                                     double bailout, std::int32_t limit) {
    std::int32_t count = 0;
    const double* c = constants;
    std::uint32_t any = 0, t;
    asm volatile(
        // Loop-top stack: x y of the point whose pass is next, x y of the other, B.
        "fldl   %[b]\n\t"
        "fldt   %[y1]\n\t"
        "fldt   %[x1]\n\t"
        "fldt   %[y0]\n\t"
        "fldt   %[x0]\n\t"
        "1:\n\t"
        "addl   $1, %[count]\n\t"
        // One pass of each point; the constants (cr, ci) of point 0, then of point 1.
        ".rept  2\n\t"
        "fld    %%st(0)\n\t"       // x x y X Y B
        "fmul   %%st(2), %%st\n\t" // p = x * y
        "fxch   %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t" // xx
        "fxch   %%st(2)\n\t"
        "fmul   %%st(0), %%st\n\t" // yy p xx
        "fsubr  %%st(2), %%st\n\t" // a = xx - yy
        "fstp   %%st(2)\n\t"       // p a X Y B
        "fld    %%st(0)\n\t"
        "fadd   %%st(0), %%st\n\t" // p + p
        "fadd   %%st(0), %%st\n\t" // q = (p + p) + (p + p)
        "fmul   %%st, %%st(1)\n\t" // q p*q a
        "fmul   %%st(2), %%st\n\t" // q * a
        "faddl  8(%[c])\n\t"       // ny p*q a
        "fxch   %%st(2)\n\t"
        "fmul   %%st(0), %%st\n\t" // a * a
        "fsub   %%st(1), %%st\n\t" // a*a - p*q
        "faddl  (%[c])\n\t"        // nx p*q ny
        "fxch   %%st(2)\n\t"
        "fstp   %%st(1)\n\t" // ny nx X Y B
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t"
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t"
        "faddp  %%st, %%st(1)\n\t" // m = ny^2 + nx^2
        "fcomip %%st(5), %%st\n\t" // m > B ?
        "seta   %b[t]\n\t"
        "orb    %b[t], %b[any]\n\t"
        "fxch   %%st(3)\n\t" // X Y nx ny B
        "fxch   %%st(1)\n\t"
        "fxch   %%st(2)\n\t"
        "addq   $16, %[c]\n\t"
        ".endr\n\t"
        "subq   $32, %[c]\n\t"
        "testb  %b[any], %b[any]\n\t"
        "jnz    2f\n\t"
        "cmpl   %[limit], %[count]\n\t"
        "jl     1b\n\t"
        "2:\n\t"
        "fstpt  %[x0]\n\t"
        "fstpt  %[y0]\n\t"
        "fstpt  %[x1]\n\t"
        "fstpt  %[y1]\n\t"
        "fstp   %%st(0)\n\t"
        : [count] "+r"(count), [any] "+q"(any), [t] "=&q"(t), [c] "+r"(c), [x0] "+m"(o0.x),
          [y0] "+m"(o0.y), [x1] "+m"(o1.x), [y1] "+m"(o1.y)
        : [b] "m"(bailout), [limit] "r"(limit),
          "m"(*reinterpret_cast<const double(*)[4]>(constants))
        : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return count;
}

std::int32_t EighthOrbit::PairPasses(EighthOrbit& o0, EighthOrbit& o1, const double constants[4],
                                     double bailout, std::int32_t limit) {
    std::int32_t count = 0;
    const double* c = constants;
    std::uint32_t any = 0, t;
    asm volatile(
        // Loop-top stack: x y of the point whose pass is next, x y of the other, B.
        "fldl   %[b]\n\t"
        "fldt   %[y1]\n\t"
        "fldt   %[x1]\n\t"
        "fldt   %[y0]\n\t"
        "fldt   %[x0]\n\t"
        "1:\n\t"
        "addl   $1, %[count]\n\t"
        // One pass of each point; the constants (cr, ci) of point 0, then of point 1.
        ".rept  2\n\t"
        "fld    %%st(0)\n\t"       // x x y X Y B
        "fmul   %%st(2), %%st\n\t" // x * y
        "fadd   %%st(0), %%st\n\t" // b1 = xy + xy
        "fxch   %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t" // xx
        "fxch   %%st(2)\n\t"
        "fmul   %%st(0), %%st\n\t" // yy b1 xx
        "fsubr  %%st(2), %%st\n\t" // a1 = xx - yy
        "fstp   %%st(2)\n\t"       // b1 a1 X Y B
        "fld    %%st(1)\n\t"       // a1 b1 a1
        "fmul   %%st(1), %%st\n\t" // a1 * b1
        "fadd   %%st(0), %%st\n\t" // b2 = ab1 + ab1
        "fxch   %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t" // b1^2 b2 a1
        "fxch   %%st(2)\n\t"
        "fmul   %%st(0), %%st\n\t" // a1^2 b2 b1^2
        "fsub   %%st(2), %%st\n\t" // a2 = a1^2 - b1^2
        "fstp   %%st(2)\n\t"       // b2 a2 X Y B
        "fld    %%st(1)\n\t"
        "fmul   %%st(1), %%st\n\t" // a2 * b2
        "fadd   %%st(0), %%st\n\t" // ab2 + ab2
        "faddl  8(%[c])\n\t"       // ny b2 a2
        "fxch   %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t" // b2^2 ny a2
        "fxch   %%st(2)\n\t"
        "fmul   %%st(0), %%st\n\t" // a2^2 ny b2^2
        "fsub   %%st(2), %%st\n\t" // a2^2 - b2^2
        "faddl  (%[c])\n\t"        // nx ny b2^2
        "fstp   %%st(2)\n\t"       // ny nx X Y B
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t"
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t"
        "faddp  %%st, %%st(1)\n\t" // m = nx^2 + ny^2
        "fcomip %%st(5), %%st\n\t" // m > B ?
        "seta   %b[t]\n\t"
        "orb    %b[t], %b[any]\n\t"
        "fxch   %%st(3)\n\t" // X Y nx ny B
        "fxch   %%st(1)\n\t"
        "fxch   %%st(2)\n\t"
        "addq   $16, %[c]\n\t"
        ".endr\n\t"
        "subq   $32, %[c]\n\t"
        "testb  %b[any], %b[any]\n\t"
        "jnz    2f\n\t"
        "cmpl   %[limit], %[count]\n\t"
        "jl     1b\n\t"
        "2:\n\t"
        "fstpt  %[x0]\n\t"
        "fstpt  %[y0]\n\t"
        "fstpt  %[x1]\n\t"
        "fstpt  %[y1]\n\t"
        "fstp   %%st(0)\n\t"
        : [count] "+r"(count), [any] "+q"(any), [t] "=&q"(t), [c] "+r"(c), [x0] "+m"(o0.x),
          [y0] "+m"(o0.y), [x1] "+m"(o1.x), [y1] "+m"(o1.y)
        : [b] "m"(bailout), [limit] "r"(limit),
          "m"(*reinterpret_cast<const double(*)[4]>(constants))
        : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return count;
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
