// Proving that an orbit never escapes, long before its limit: for the colour rules that give
// every inside point the same index, the kernel may then stop.
//
// The argument. Let F^ be one pass of the formula as the x87 computes it (Orbit::Map on Real,
// the operations of Step in their written order) and F the exact map w -> w^n + c. For any
// point z and a disc D(z, r) around it, every w = z + h in the disc satisfies
//     |F^(w) - F^(z)| <= |F(w) - F(z)| + |F^(w) - F(w)| + |F^(z) - F(z)|
//                     <= (|z| + r)^n - |z|^n + 2 E
// (the first term bounded by the binomial expansion of (z + h)^n - z^n, term by term), where
// E bounds the rounding of one pass anywhere in the disc. E comes from RoundingBound,
// which follows Map's operations one by one: a rounding to nearest moves a result v by at most
// u |v| with u = 2^-64 (plus 2^-16446 when it underflows), and each operation adds that to the
// errors it inherits (a*b: |a| e_b + |b| e_a + e_a e_b; a+b: e_a + e_b). So the pass maps
// D(z_j, r_j) into D(z_j+1, r_j+1), with z_j+1 = F^(z_j) and r_j+1 the bound above. If after p
// passes D(z_p, r_p) lies inside D(z_0, r_0), every orbit that enters D(z_0, r_0) stays in the
// discs D(z_0) .. D(z_p-1) for ever; the orbit being proven enters it when its iterate lies in
// D(z_0, r_0). The centre z_0 need not be on that orbit (it is a guess at a cycle point). A
// pass tests fl(fl(x^2) + fl(y^2)) <= |w|^2 (1 + u)^2 <= (|z| + r)^2 (1 + u)^2 for w in
// D(z, r); when that is at most the bailout on every disc, no pass ever escapes and the count
// is the limit.
//
// Every bound is itself computed in long double, rounded to nearest: the rounding terms use
// 2^-62 in place of u and every result is enlarged by a factor 1 + 2^-60, which covers the few
// roundings of the bound's own arithmetic. An overflow or a NaN fails a comparison, which
// refuses the proof.
#pragma once

#include "core/engine/Orbits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kernel {

namespace proof {

constexpr Real RoundingUnit = 0x1p-62L; // four times u
constexpr Real Enlarge = 1.0L + 0x1p-60L;
// Far more than the error of an underflowing result (2^-16446), and far from the subnormal
// range, whose arithmetic is slow and would make products of two such terms underflow.
constexpr Real Underflow = 0x1p-8000L;

// A quantity the x87 computes from any point of a disc: a bound on the magnitude of its exact
// value and a bound on the distance of the computed value from the exact one.
struct RoundingBound {
    Real mag;
    Real err;
};

inline RoundingBound Rounded(Real mag, Real err) {
    return {mag * Enlarge, (err + RoundingUnit * (mag + err) + Underflow) * Enlarge};
}
inline RoundingBound operator+(const RoundingBound& a, const RoundingBound& b) {
    return Rounded(a.mag + b.mag, a.err + b.err);
}
inline RoundingBound operator-(const RoundingBound& a, const RoundingBound& b) {
    return Rounded(a.mag + b.mag, a.err + b.err);
}
inline RoundingBound operator*(const RoundingBound& a, const RoundingBound& b) {
    return Rounded(a.mag * b.mag, a.mag * b.err + b.mag * a.err + a.err * b.err);
}

inline Real PowerOf(Real v, int n) {
    Real r = 1;
    for (int k = 0; k < n; ++k)
        r *= v;
    return r;
}

// An upper bound of |z|.
inline Real Modulus(Real x, Real y) {
    return std::sqrt(x * x + y * y) * Enlarge;
}

// The binomial coefficients C(n, 0) .. C(n, n).
template <int n> constexpr std::array<Real, n + 1> Binomials() {
    std::array<Real, n + 1> c{};
    c[0] = 1;
    for (int k = 1; k <= n; ++k)
        c[k] = c[k - 1] * (n - k + 1) / k;
    return c;
}

// An upper bound of (m + r)^n - m^n for m, r >= 0: the sum of the binomial terms, all positive,
// so without cancellation. Each term passes through at most 3n + 2 roundings, which the
// enlargement 1 + 2^-54 covers with room to spare.
template <int n> Real GrowthOfPower(Real m, Real r) {
    constexpr std::array<Real, n + 1> binomial = Binomials<n>();
    // The sum over k = 1..n of C(n, k) m^(n-k) r^k, by Horner in r.
    Real sum = 0;
    for (int k = n; k >= 1; --k)
        sum = sum * r + binomial[k] * PowerOf(m, n - k);
    return sum * r * (1.0L + 0x1p-54L);
}

// The radius of a disc around F^(z) that holds F^(w) for every w of D(z, r); modulus is
// Modulus(x, y). |F(w) - F(z)| = |(z + h)^n - z^n| <= (|z| + r)^n - |z|^n for |h| <= r.
template <class Orbit> Real NextRadius(Real x, Real y, Real modulus, Real r, const PointSetup& s) {
    const Real spread = GrowthOfPower<Orbit::Power>(modulus, r);
    RoundingBound bx{(std::fabs(x) + r) * Enlarge, 0}, by{(std::fabs(y) + r) * Enlarge, 0};
    const RoundingBound cr{std::fabs(static_cast<Real>(s.cr)), 0};
    const RoundingBound ci{std::fabs(static_cast<Real>(s.ci)), 0};
    Orbit::Map(bx, by, cr, ci);
    return (spread + 2 * (bx.err + by.err)) * Enlarge;
}

// Whether no pass escapes from any point of D(z, r), given an upper bound of |z|.
inline bool StaysInside(Real modulus, Real r, double bailout) {
    const Real reach = modulus + r;
    return reach * reach * (1.0L + 0x1p-58L) <= bailout;
}

} // namespace proof

// The longest period the kernel looks for.
constexpr int MostProofPeriod = 32;

// A point near the cycle of period `period` that the orbit through (x, y) approaches: one
// Newton step on F^p(z) - z from (x, y), with the passes of the formula for F^p and the exact
// derivative (a second step rarely makes a proof hold earlier). Only a guess at a good centre
// for the disc below; false when the cycle does not attract there (|(F^p)'| >= 1) or the orbit
// is still far from it, when no proof would hold.
template <class Orbit> bool GuessCyclePoint(Real& x, Real& y, const PointSetup& s, int period) {
    constexpr int n = Orbit::Power;
    Real fx = x, fy = y, dx = 1, dy = 0; // F^p(z) and (F^p)'(z)
    for (int j = 0; j < period; ++j) {
        // (F^p)' *= n z^(n-1)
        Real px = n, py = 0;
        for (int k = 1; k < n; ++k) {
            const Real t = px * fx - py * fy;
            py = px * fy + py * fx;
            px = t;
        }
        const Real t = dx * px - dy * py;
        dy = dx * py + dy * px;
        dx = t;
        Orbit::template Map<Real>(fx, fy, s.cr, s.ci);
    }
    if (!(dx * dx + dy * dy < 1)) return false;
    // z -= (F^p(z) - z) / ((F^p)'(z) - 1)
    const Real gx = fx - x, gy = fy - y, ax = dx - 1, ay = dy;
    const Real norm = ax * ax + ay * ay;
    const Real stepX = (gx * ax + gy * ay) / norm, stepY = (gy * ax - gx * ay) / norm;
    // Near a cycle that attracts, the step is small; a long one is no guess worth trying.
    if (!(std::fabs(stepX) + std::fabs(stepY) <= 0x1p-4L * (1 + std::fabs(x) + std::fabs(y))))
        return false;
    x -= stepX;
    y -= stepY;
    return true;
}

// Whether the rounded orbit through the iterate (x0, y0) provably never escapes, taking period
// passes as its period. False says nothing. The disc is centred on a guessed cycle point z*
// rather than on the iterate: an orbit that converges slowly is already well inside a disc
// around z* that maps into itself long before it comes back near its own start.
template <class Orbit>
bool ProveNeverEscapes(Real x0, Real y0, const PointSetup& s, double bailout, int period) {
    using namespace proof;
    constexpr int n = Orbit::Power;
    std::array<Real, MostProofPeriod + 1> cx, cy, modulus;
    cx[0] = x0;
    cy[0] = y0;
    if (!GuessCyclePoint<Orbit>(cx[0], cy[0], s, period)) return false;
    // The rounded orbit of the centre, the bounds of its moduli (each square root taken once)
    // and its contraction, the product of |F'| along it.
    Real contraction = 1;
    for (int j = 0; j < period; ++j) {
        modulus[j] = Modulus(cx[j], cy[j]);
        contraction *= n * PowerOf(modulus[j], n - 1);
        cx[j + 1] = cx[j];
        cy[j + 1] = cy[j];
        Orbit::template Map<Real>(cx[j + 1], cy[j + 1], s.cr, s.ci);
    }
    if (!(contraction < 1)) return false;
    // How far the centre's own rounded orbit ends from it, and how far the iterate lies from it.
    const Real drift = Modulus(cx[period] - cx[0], cy[period] - cy[0]);
    const Real distance = Modulus(x0 - cx[0], y0 - cy[0]);
    // The disc must hold the iterate; it must also be wide enough that the contraction takes
    // up the drift and a rough rounding of a period.
    const Real roughRounding =
        0x1p-58L * period * (PowerOf(modulus[0], n) + std::fabs(s.cr) + std::fabs(s.ci));
    const Real radius = std::max(distance * (1 + 0x1p-10L),
                                 2 * (drift + roughRounding) / (1 - contraction)) +
                        0x1p-7000L; // never zero: a disc of radius 0 holds only its centre
    Real r = radius;
    for (int j = 0; j < period; ++j) {
        if (!StaysInside(modulus[j], r, bailout)) return false;
        r = NextRadius<Orbit>(cx[j], cy[j], modulus[j], r, s);
    }
    return (drift + r) * Enlarge <= radius;
}

// Looks for an approximate period over the next passes (at most longestPeriod, made as usual
// and counted): the one after which the orbit comes back closest to the iterate it started
// from. With it, tries to prove that the orbit never escapes. Known when a pass escaped, the
// limit was reached or the proof holds; a proven orbit ends at the limit with the state it has
// then (not the state at the limit): only for callers that need no closing values.
template <class Orbit>
RunEnd TryProof(Orbit& orbit, std::int32_t count, const PointSetup& s, double b, std::int32_t limit,
                int longestPeriod = MostProofPeriod) {
    Real x0, y0;
    orbit.Iterate(s, x0, y0);
    // An orbit that does not come back this near is far from any cycle: no proof can hold yet.
    // Only returns nearer than the closest so far count, so most passes of most orbits end at
    // the first comparison, of the real parts alone.
    Real closest = 0x1p-10L * (std::fabs(x0) + std::fabs(y0));
    int period = 0;
    const std::int32_t first = count;
    const std::int32_t last = count + std::min<std::int32_t>(longestPeriod, limit - count);
    while (count < last) {
        ++count;
        if (orbit.Step(s.cr, s.ci, b)) return {count, count, true};
        Real x, y;
        orbit.Iterate(s, x, y);
        const Real dx = std::fabs(x - x0);
        if (!(dx < closest)) continue;
        const Real gap = dx + std::fabs(y - y0);
        if (gap < closest) {
            closest = gap;
            period = static_cast<int>(count - first);
        }
    }
    if (period > 0 && ProveNeverEscapes<Orbit>(x0, y0, s, b, period))
        return {limit, count, true, true};
    return {count, count, count >= limit};
}

// Orbits that very likely settle on a cycle of period 1 or 2 (see InMainComponents) begin with
// this many early attempts, numbered -EarlyAttempts to -1, at about passes 32, 64 and 128, which
// look for those periods only.
constexpr int EarlyAttempts = 3;

// The passes before each attempt: the early ones as above; then 256 before the first regular
// one, 256, 512, then 1024.
inline std::int32_t PassesBeforeProof(int attempt) {
    if (attempt < 0) return attempt == -1 ? 64 : 32;
    return attempt < 2 ? 256 : attempt == 2 ? 512 : 1024;
}

// The longest period each attempt looks for: most orbits that settle early settle on a short
// cycle, and a short search costs little on the orbits that escape later.
inline int LongestPeriodAt(int attempt) {
    return attempt < 0 ? 2 : attempt < 2 ? 8 : MostProofPeriod;
}

// Whether the constant of z^2 + c lies in the main cardioid or the disc of period 2 of the
// Mandelbrot set, where the orbit of 0 settles on a cycle of period 1 or 2, so that its attempts
// may begin early. Only a guess at where proofs hold (in rounded arithmetic, from a start that
// need not be 0), which the proof itself decides.
inline bool InMainComponents(double cr, double ci) {
    const double x = cr - 0.25, y2 = ci * ci;
    const double q = x * x + y2;
    return q * (q + x) < 0.25 * y2 || (cr + 1) * (cr + 1) + y2 < 0.0625;
}

// Runs passes like RunDetectingCycles, trying a proof now and then.
template <class Orbit>
RunEnd RunProvingInside(Orbit& orbit, std::int32_t count, const PointSetup& s, double b,
                        std::int32_t limit) {
    CycleWatch<Orbit> watch(orbit);
    for (int attempt = 0;; ++attempt) {
        const std::int32_t until = count + std::min(PassesBeforeProof(attempt), limit - count);
        const RunEnd end = RunWatching(orbit, count, s, b, limit, until, watch);
        if (end.known) return end;
        const RunEnd tried = TryProof(orbit, end.count, s, b, limit, LongestPeriodAt(attempt));
        if (tried.known) return tried;
        count = tried.count;
        watch.Restart(orbit); // the search passes were made without the watch
    }
}

} // namespace kernel
