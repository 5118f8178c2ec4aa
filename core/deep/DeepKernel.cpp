// Perturbation: a pixel's iterate is z = Z(m) + d, where Z is a reference orbit held in double
// and d a small delta. Only d is iterated, from the exact identity
//     z^n + c - (Z^n + C) = (Z + d)^n - Z^n + (c - C),
// whose right side is formed without the cancellation that subtracting the big values would
// cause. The escape test and the closing values read z = Z + d as the classic kernel reads its
// iterate.
//
// Where z comes closer to 0 than to the reference (|z| < |d|), the delta would lose its relative
// precision in the passes that follow (a "glitch"); the pixel is then rebased onto the orbit of
// 0 under the same constant, with d = z and that orbit's index back at 0. The same happens when
// the reference ends (it escaped) before the pixel. So no pixel follows a reference it has left.
#include "deep/DeepKernel.h"

namespace {

struct Delta {
    double re, im;
};

inline Delta Times(Delta a, Delta b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// (Z + d)^2 - Z^2 = (2Z + d) d
inline Delta SquareDelta(Delta z, Delta d) {
    return Times({2.0 * z.re + d.re, 2.0 * z.im + d.im}, d);
}

// (Z + d)^Power - Z^Power. The fourth and eighth powers square two and three times: the delta of
// a square is (2A + e) e, where A is the previous square of the reference and e its delta.
template <int Power> inline Delta PowerDelta(Delta z, Delta d) {
    if constexpr (Power == 2) {
        return SquareDelta(z, d);
    } else if constexpr (Power == 3) {
        // (Z + d)^3 - Z^3 = (3 Z (Z + d) + d^2) d
        const Delta zw = Times(z, {z.re + d.re, z.im + d.im});
        const Delta dd = Times(d, d);
        return Times({3.0 * zw.re + dd.re, 3.0 * zw.im + dd.im}, d);
    } else {
        Delta e = SquareDelta(z, d);
        Delta a = Times(z, z);
        for (int p = 4; p <= Power; p *= 2) {
            e = SquareDelta(a, e);
            if (p < Power) a = Times(a, a);
        }
        return e;
    }
}

template <int Power>
OrbitResult Iterate(const DeepView& view, const WorkingValues& values, Delta d, Delta dc) {
    const std::vector<OrbitPoint>* reference = &view.Primary();
    const OrbitPoint* z = reference->data();
    std::size_t last = reference->size() - 1, m = 0;
    const double bailout = values.Bailout;
    const std::int32_t limit = values.IterLimit;
    double rr = 0.0, ii = 0.0, mm = 0.0;
    for (std::int32_t count = 1; count <= limit; ++count) {
        const Delta p = PowerDelta<Power>({z[m].re, z[m].im}, d);
        d = {p.re + dc.re, p.im + dc.im};
        ++m;
        const double x = z[m].re + d.re, y = z[m].im + d.im;
        rr = x * x;
        ii = y * y;
        mm = rr + ii;
        if (mm > bailout) return {count, rr, ii, mm, count, false};
        if (m == last || mm < d.re * d.re + d.im * d.im) {
            d = {x, y};
            reference = &view.Critical();
            z = reference->data();
            last = reference->size() - 1;
            m = 0;
        }
    }
    return {limit, rr, ii, mm, limit, false};
}

} // namespace

OrbitResult IterateDeepOrbit(const DeepView& view, const WorkingValues& values, double dx,
                             double dy) {
    const OrbitPoint delta = view.PointDelta({dx, dy});
    Delta d{0.0, 0.0}, dc{0.0, 0.0};
    (view.Julia() ? d : dc) = {delta.re, delta.im};
    switch (view.Power()) {
    case 3:
        return Iterate<3>(view, values, d, dc);
    case 4:
        return Iterate<4>(view, values, d, dc);
    case 8:
        return Iterate<8>(view, values, d, dc);
    default:
        return Iterate<2>(view, values, d, dc);
    }
}

KernelTally IterateDeepPoints(const DeepView& view, const WorkingValues& values,
                              std::span<const PlanePoint> offsets, std::span<std::uint16_t> indexes,
                              PointQueue& queue) {
    KernelTally tally;
    PointQueueReader reader(queue);
    while (const auto n = reader.Take()) {
        const OrbitResult orbit = IterateDeepOrbit(view, values, offsets[*n].re, offsets[*n].im);
        indexes[*n] = ColorIndex(values, orbit);
        tally.Passes += static_cast<std::uint64_t>(orbit.Passes);
    }
    return tally;
}
