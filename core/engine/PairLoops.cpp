// The hand-written x87 pair loops. Each pass is the same sequence of rounded operations as the
// formula's Step in Orbits.h; the tests compare both loops on many points.
#include "core/engine/PairLoops.h"

#include <cstddef>

namespace kernel {

// The z^2 loop addresses the fields of a lane by these offsets.
static_assert(sizeof(long double) == 16 && offsetof(SquareLane, orbit) == 0 &&
              offsetof(SquareOrbit, bigX) == 0 && offsetof(SquareOrbit, p) == 16 &&
              offsetof(SquareOrbit, yy) == 32 && offsetof(SquareLane, savedX) == 48 &&
              offsetof(SquareLane, savedP) == 64 && offsetof(SquareLane, count) == 80 &&
              offsetof(SquareLane, window) == 84 && offsetof(SquareLane, checksLeft) == 88 &&
              offsetof(SquareLane, windowsAtSize) == 92 && offsetof(SquareLane, savedAt) == 96 &&
              offsetof(SquareLane, event) == 100 && offsetof(SquareLane, setup) == 104 &&
              sizeof(SquareLane) == 144 && offsetof(PointSetup, cr) == 16 &&
              offsetof(PointSetup, ci) == 24);

// clang-format off
// One pass of lane 0 on the loop-top stack X0 P0 X1 P1 B, the same sequence of rounded
// operations as SquareOrbit::Step (m is formed as xx + yy, the same sum); an escape jumps to
// `escaped` with the stack xx yy P' X1 P1 B.
#define SQUARE_LANE0_PASS(escaped)                                                             \
    "fldl   128(%[l0])\n\t"                                                                    \
    "faddp  %%st, %%st(2)\n\t" /* X y X1 P1 B            y = P + ci */                         \
    "fld    %%st(1)\n\t"                                                                       \
    "fmul   %%st(0), %%st\n\t" /* yy X y                 yy = y * y */                         \
    "fld    %%st(1)\n\t"                                                                       \
    "fadd   %%st(0), %%st\n\t" /* X+X yy X y */                                                \
    "fmulp  %%st, %%st(3)\n\t" /* yy X P'                P' = (X + X) * y */                   \
    "fxch   %%st(1)\n\t"                                                                       \
    "fmul   %%st(0), %%st\n\t" /* xx yy P'               xx = X * X */                         \
    "fld    %%st(0)\n\t"                                                                       \
    "fadd   %%st(2), %%st\n\t" /* m xx yy P' X1 P1 B     m = yy + xx */                        \
    "fcomip %%st(6), %%st\n\t" /* m > B ?  (unordered: no) */                                  \
    "ja     " escaped "\n\t"                                                                   \
    "faddl  120(%[l0])\n\t"    /* xx+cr yy P' */                                               \
    "fsubp  %%st, %%st(1)\n\t" /* X' P' X1 P1 B          X' = (xx + cr) - yy */

// The same pass of lane 1, on the lower half of the stack; an escape leaves xx X0 P0 yy P' B.
#define SQUARE_LANE1_PASS(escaped)                                                             \
    "fldl   128(%[l1])\n\t"                                                                    \
    "faddp  %%st, %%st(4)\n\t" /* X0 P0 X1 y B */                                              \
    "fld    %%st(3)\n\t"                                                                       \
    "fmul   %%st(0), %%st\n\t" /* yy X0 P0 X1 y */                                             \
    "fld    %%st(3)\n\t"                                                                       \
    "fadd   %%st(0), %%st\n\t" /* X+X yy X0 P0 X1 y */                                         \
    "fmulp  %%st, %%st(5)\n\t" /* yy X0 P0 X1 P' B */                                          \
    "fxch   %%st(3)\n\t"                                                                       \
    "fmul   %%st(0), %%st\n\t" /* xx X0 P0 yy P' */                                            \
    "fld    %%st(0)\n\t"                                                                       \
    "fadd   %%st(4), %%st\n\t" /* m xx X0 P0 yy P' B */                                        \
    "fcomip %%st(6), %%st\n\t"                                                                 \
    "ja     " escaped "\n\t"                                                                   \
    "faddl  120(%[l1])\n\t"    /* xx+cr X0 P0 yy P' B */                                       \
    "fsubp  %%st, %%st(3)\n\t" /* X0 P0 X' P' B */

// The z^2 lane loop written for the x87 directly. The compiler's version of a two-point loop
// spills 80-bit values every pass; here X and P of both lanes and the bailout stay on the
// register stack (5 of 8 registers) and the four constants are read as double operands, which
// is exact because they are doubles.
//
// The passes go in blocks of four pairs with no counting inside: `room` holds the passes both
// lanes may still make before either reaches `stop`, and only below four does the loop go
// pair by pair. An escape inside a block learns its pass from the exit it took. When a lane's
// point is done (it escaped, cycles, or made pass `stop`), its record gets the state and the
// event, and the lane takes the next record of the run without leaving the loop: cheap points
// cost little more than their passes.
//
// The cycle watch has no register left, so it compares with the states saved in the record,
// after each block: a cycle of period p is then seen at most about 4p passes into the window
// that holds it. The period is told by the pass counts. Windows last 1, 2, 4 checks, then 4
// checks 16 times, 8 checks 16 times, and so on, as in the single-point watch.
SquareLane* SquareLaneStream(SquareLane* l0, SquareLane* l1, SquareLane* next, SquareLane* end,
                             double bailout, std::int32_t stop, bool watchCycles) {
    std::int32_t c0 = l0->count, c1 = l1->count;
    std::int32_t room, scratch;
    const std::int32_t watch = watchCycles;
    asm volatile(
        // Loop-top stack: X0 P0 X1 P1 B. (Note: GNU as spells the x87's "st(i) = st - st(i),
        // pop" as fsubp %st, %st(i).)
        "fldl   %[b]\n\t"
        "fldt   16(%[l1])\n\t"
        "fldt   (%[l1])\n\t"
        "fldt   16(%[l0])\n\t"
        "fldt   (%[l0])\n\t"
        // The room left, after either lane took a record.
        "4:\n\t"
        "movl   %[stop], %[room]\n\t"
        "subl   %[c0], %[room]\n\t"
        "movl   %[stop], %[scratch]\n\t"
        "subl   %[c1], %[scratch]\n\t"
        "cmpl   %[room], %[scratch]\n\t"
        "cmovl  %[scratch], %[room]\n\t"
        "1:\n\t"
        "cmpl   $4, %[room]\n\t"
        "jl     5f\n\t"
        "subl   $4, %[room]\n\t"
        // A block: pass k of lane 0 escapes to 5k, of lane 1 to 6k.
        SQUARE_LANE0_PASS("50f") SQUARE_LANE1_PASS("60f")
        SQUARE_LANE0_PASS("51f") SQUARE_LANE1_PASS("61f")
        SQUARE_LANE0_PASS("52f") SQUARE_LANE1_PASS("62f")
        SQUARE_LANE0_PASS("53f") SQUARE_LANE1_PASS("63f")
        "addl   $4, %[c0]\n\t"
        "addl   $4, %[c1]\n\t"
        "cmpl   $0, %[watch]\n\t"
        "je     1b\n\t"
        // The checks: a state equal (==) to the saved one repeats forever. Every lane has
        // made a block of passes since its state was saved.
        "fldt   48(%[l0])\n\t"
        "fucomip %%st(1), %%st\n\t"
        "jp     8f\n\t"
        "jne    2f\n\t"
        "fldt   64(%[l0])\n\t"
        "fucomip %%st(2), %%st\n\t"
        "jp     8f\n\t"
        "jne    2f\n\t"
        "movl   $1, 100(%[l0])\n\t"
        "jmp    22f\n\t"
        "2:\n\t"
        "fldt   48(%[l1])\n\t"
        "fucomip %%st(3), %%st\n\t"
        "jp     9f\n\t"
        "jne    3f\n\t"
        "fldt   64(%[l1])\n\t"
        "fucomip %%st(4), %%st\n\t"
        "jp     9f\n\t"
        "jne    3f\n\t"
        "movl   $1, 100(%[l1])\n\t"
        "jmp    32f\n\t"
        // No cycle. At a window's end: save the state and size the next window.
        "3:\n\t"
        "subl   $1, 88(%[l0])\n\t"
        "jnz    7f\n\t"
        "fld    %%st(0)\n\t"
        "fstpt  48(%[l0])\n\t"
        "fld    %%st(1)\n\t"
        "fstpt  64(%[l0])\n\t"
        "movl   %[c0], 96(%[l0])\n\t"
        "cmpl   $4, 84(%[l0])\n\t"
        "jb     10f\n\t"
        "addl   $1, 92(%[l0])\n\t"
        "cmpl   $16, 92(%[l0])\n\t"
        "jb     11f\n\t"
        "10:\n\t"
        "shll   $1, 84(%[l0])\n\t"
        "movl   $0, 92(%[l0])\n\t"
        "11:\n\t"
        "movl   84(%[l0]), %[scratch]\n\t"
        "movl   %[scratch], 88(%[l0])\n\t"
        "7:\n\t"
        "subl   $1, 88(%[l1])\n\t"
        "jnz    1b\n\t"
        "fld    %%st(2)\n\t"
        "fstpt  48(%[l1])\n\t"
        "fld    %%st(3)\n\t"
        "fstpt  64(%[l1])\n\t"
        "movl   %[c1], 96(%[l1])\n\t"
        "cmpl   $4, 84(%[l1])\n\t"
        "jb     12f\n\t"
        "addl   $1, 92(%[l1])\n\t"
        "cmpl   $16, 92(%[l1])\n\t"
        "jb     13f\n\t"
        "12:\n\t"
        "shll   $1, 84(%[l1])\n\t"
        "movl   $0, 92(%[l1])\n\t"
        "13:\n\t"
        "movl   84(%[l1]), %[scratch]\n\t"
        "movl   %[scratch], 88(%[l1])\n\t"
        "jmp    1b\n\t"

        // Near `stop`: one pair at a time; with no room left, a lane has made pass `stop`.
        "5:\n\t"
        "testl  %[room], %[room]\n\t"
        "jz     6f\n\t"
        "addl   $1, %[c0]\n\t"
        SQUARE_LANE0_PASS("20f")
        "addl   $1, %[c1]\n\t"
        SQUARE_LANE1_PASS("30f")
        "subl   $1, %[room]\n\t"
        "jmp    1b\n\t"
        "6:\n\t"
        "cmpl   %[stop], %[c0]\n\t"
        "jge    21f\n\t"
        "jmp    31f\n\t"

        // A comparison with the saved state came out unordered: the lane's state holds a NaN
        // (a NaN once saved is still there), so its point never escapes (event 3).
        "8:\n\t"
        "movl   $3, 100(%[l0])\n\t"
        "jmp    22f\n\t"
        "9:\n\t"
        "movl   $3, 100(%[l1])\n\t"
        "jmp    32f\n\t"

        // An escape inside a block, at pair k of the block: both counts move to that pass
        // (lane 1 had made k passes of the block when lane 0 escaped, k + 1 when it escaped
        // itself).
        "50:\n\t"
        "movl   $0, %[scratch]\n\t"
        "jmp    58f\n\t"
        "51:\n\t"
        "movl   $1, %[scratch]\n\t"
        "jmp    58f\n\t"
        "52:\n\t"
        "movl   $2, %[scratch]\n\t"
        "jmp    58f\n\t"
        "53:\n\t"
        "movl   $3, %[scratch]\n\t"
        "58:\n\t"
        "addl   %[scratch], %[c1]\n\t"
        "leal   1(%[c0],%[scratch]), %[c0]\n\t"
        "jmp    20f\n\t"
        "60:\n\t"
        "movl   $1, %[scratch]\n\t"
        "jmp    68f\n\t"
        "61:\n\t"
        "movl   $2, %[scratch]\n\t"
        "jmp    68f\n\t"
        "62:\n\t"
        "movl   $3, %[scratch]\n\t"
        "jmp    68f\n\t"
        "63:\n\t"
        "movl   $4, %[scratch]\n\t"
        "68:\n\t"
        "addl   %[scratch], %[c0]\n\t"
        "addl   %[scratch], %[c1]\n\t"
        "jmp    30f\n\t"

        // Lane 0 escaped: xx yy P' X1 P1 B. X' is still formed; yy is kept.
        "20:\n\t"
        "faddl  120(%[l0])\n\t"
        "fsub   %%st(1), %%st\n\t" // X' yy P' X1 P1 B
        "fstpt  (%[l0])\n\t"
        "fstpt  32(%[l0])\n\t"
        "fstpt  16(%[l0])\n\t"
        "movl   $0, 100(%[l0])\n\t"
        "jmp    24f\n\t"
        // Lane 0 made pass `stop` (event 2 in the record) or cycles (event 1): X0 P0 X1 P1 B.
        "21:\n\t"
        "movl   $2, 100(%[l0])\n\t"
        "22:\n\t"
        "fstpt  (%[l0])\n\t"
        "fstpt  16(%[l0])\n\t"
        // Lane 0 takes the next record, or the loop ends with lane 1 busy: X1 P1 B.
        "24:\n\t"
        "movl   %[c0], 80(%[l0])\n\t"
        "cmpq   %[end], %[next]\n\t"
        "je     25f\n\t"
        "movq   %[next], %[l0]\n\t"
        "addq   $144, %[next]\n\t"
        "movl   80(%[l0]), %[c0]\n\t"
        "fldt   16(%[l0])\n\t"
        "fldt   (%[l0])\n\t" // X0 P0 X1 P1 B
        "jmp    4b\n\t"
        "25:\n\t"
        "movl   $1, %[scratch]\n\t" // lane 1 is busy
        "fstpt  (%[l1])\n\t"
        "fstpt  16(%[l1])\n\t"
        "movl   %[c1], 80(%[l1])\n\t"
        "jmp    40f\n\t"

        // Lane 1 escaped: xx X0 P0 yy P' B.
        "30:\n\t"
        "faddl  120(%[l1])\n\t"
        "fsub   %%st(3), %%st\n\t" // X' X0 P0 yy P' B
        "fstpt  (%[l1])\n\t"       // X0 P0 yy P' B
        "fxch   %%st(2)\n\t"
        "fstpt  32(%[l1])\n\t" // P0 X0 P' B
        "fxch   %%st(2)\n\t"
        "fstpt  16(%[l1])\n\t" // X0 P0 B
        "movl   $0, 100(%[l1])\n\t"
        "jmp    34f\n\t"
        // Lane 1 made pass `stop` (event 2) or cycles (event 1): X0 P0 X1 P1 B.
        "31:\n\t"
        "movl   $2, 100(%[l1])\n\t"
        "32:\n\t"
        "fxch   %%st(2)\n\t"
        "fstpt  (%[l1])\n\t" // P0 X0 P1 B
        "fxch   %%st(2)\n\t"
        "fstpt  16(%[l1])\n\t" // X0 P0 B
        // Lane 1 takes the next record, or the loop ends with lane 0 busy: X0 P0 B.
        "34:\n\t"
        "movl   %[c1], 80(%[l1])\n\t"
        "cmpq   %[end], %[next]\n\t"
        "je     35f\n\t"
        "movq   %[next], %[l1]\n\t"
        "addq   $144, %[next]\n\t"
        "movl   80(%[l1]), %[c1]\n\t"
        "fldt   16(%[l1])\n\t" // P1 X0 P0 B
        "fxch   %%st(2)\n\t"   // P0 X0 P1 B
        "fldt   (%[l1])\n\t"   // X1 P0 X0 P1 B
        "fxch   %%st(2)\n\t"   // X0 P0 X1 P1 B
        "jmp    4b\n\t"
        "35:\n\t"
        "movl   $0, %[scratch]\n\t" // lane 0 is busy
        "fstpt  (%[l0])\n\t"
        "fstpt  16(%[l0])\n\t"
        "movl   %[c0], 80(%[l0])\n\t"
        "40:\n\t"
        "fstp   %%st(0)\n\t"
        : [c0] "+r"(c0), [c1] "+r"(c1), [l0] "+r"(l0), [l1] "+r"(l1), [next] "+r"(next),
          [room] "=&r"(room), [scratch] "=&r"(scratch)
        : [end] "r"(end), [b] "m"(bailout), [stop] "r"(stop), [watch] "m"(watch)
        : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return scratch ? l1 : l0;
}
// clang-format on

#undef SQUARE_LANE0_PASS
#undef SQUARE_LANE1_PASS

// The hand-written pair loops of z^3, z^4 and z^8 share everything but the formula's step: one
// loop, written once, in which the assembler keeps the step of Orbit::Power (.if) and drops the
// others, so each formula's loop is the same text as if written out alone.
//
// Loop-top stack: x y of the point whose pass comes next, x y of the other point, B; each pass
// ends by swapping the two states, so the same text (.rept 2) serves both points. The step turns
// x y X Y B into ny nx X Y B. The constants are read as double operands (exact: they are
// doubles) because nine values do not fit the eight registers. The loop also ends after a pass
// whose squared modulus is NaN: that point never escapes, and alone it goes to the cycle watch,
// which runs it out at once (RunOutNaN). Returns the last pass made; both points made it.
template <class Orbit>
[[gnu::always_inline]] inline std::int32_t PairLoop(Orbit& o0, Orbit& o1, const double constants[4],
                                                    const double& bailout, std::int32_t limit) {
    static_assert(Orbit::Power == 3 || Orbit::Power == 4 || Orbit::Power == 8,
                  "the pair loop has a step for z^3, z^4 and z^8 only");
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
        ".if    %c[power] == 3\n\t"
        // z^3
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
        ".elseif %c[power] == 4\n\t"
        // z^4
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
        ".elseif %c[power] == 8\n\t"
        // z^8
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
        ".else\n\t"
        ".error \"the pair loop has no step for this power\"\n\t"
        ".endif\n\t"
        // The squared modulus (nx^2 + ny^2; the sum is the same either way round), the escape
        // test, and the swap to the other point.
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t"
        "fld    %%st(1)\n\t"
        "fmul   %%st(0), %%st\n\t"
        "faddp  %%st, %%st(1)\n\t" // m = nx^2 + ny^2
        "fcomip %%st(5), %%st\n\t" // m > B, or m NaN?
        "seta   %b[t]\n\t"
        "jnp    3f\n\t"
        "movb   $1, %b[t]\n\t"
        "3:\n\t"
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
        : [b] "m"(bailout), [limit] "r"(limit), [power] "i"(Orbit::Power),
          "m"(*reinterpret_cast<const double(*)[4]>(constants))
        : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return count;
}

std::int32_t CubeOrbit::PairPasses(CubeOrbit& o0, CubeOrbit& o1, const double constants[4],
                                   double bailout, std::int32_t limit) {
    return PairLoop(o0, o1, constants, bailout, limit);
}

std::int32_t FourthOrbit::PairPasses(FourthOrbit& o0, FourthOrbit& o1, const double constants[4],
                                     double bailout, std::int32_t limit) {
    return PairLoop(o0, o1, constants, bailout, limit);
}

std::int32_t EighthOrbit::PairPasses(EighthOrbit& o0, EighthOrbit& o1, const double constants[4],
                                     double bailout, std::int32_t limit) {
    return PairLoop(o0, o1, constants, bailout, limit);
}

} // namespace kernel
