// The hand-written x87 pair loops. Each pass is the same sequence of rounded operations as the
// formula's Step in Orbits.h; the tests compare both loops on many points.
#include "engine/PairLoops.h"

namespace kernel {

// The z^2 pair loop written for the x87 directly. The compiler's version of the generic pair
// loop spills 80-bit values every pass; here X and P of both points and the bailout stay on the
// register stack (5 of 8 registers) and the four constants are read as double operands, which
// is exact because they are doubles. Each pass is the same sequence of rounded operations as
// SquareOrbit::Step (m is formed as xx + yy, the same sum).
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

} // namespace kernel
