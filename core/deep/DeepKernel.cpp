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
#include "core/deep/DeepKernel.h"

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

// One pixel's orbit, a pass at a time.
template <int Power> class DeepOrbit {
public:
    DeepOrbit(const DeepView& view, const WorkingValues& values, double dx, double dy)
        : view_(&view), bailout_(values.Bailout), limit_(values.IterLimit) {
        const OrbitPoint delta = view.PointDelta({dx, dy});
        (view.Julia() ? d_ : dc_) = {delta.re, delta.im};
        Follow(view.Primary());
    }

    // Makes the next pass; true when the orbit has escaped or reached the limit.
    bool Step() {
        ++count_;
        const Delta p = PowerDelta<Power>({z_[m_].re, z_[m_].im}, d_);
        d_ = {p.re + dc_.re, p.im + dc_.im};
        ++m_;
        const double x = z_[m_].re + d_.re, y = z_[m_].im + d_.im;
        rr_ = x * x;
        ii_ = y * y;
        mm_ = rr_ + ii_;
        if (mm_ > bailout_) return true;
        if (m_ == last_ || mm_ < d_.re * d_.re + d_.im * d_.im) {
            d_ = {x, y};
            Follow(view_->Critical());
        }
        return count_ == limit_;
    }

    OrbitResult Result() const { return {count_, rr_, ii_, mm_, count_, false}; }

private:
    void Follow(const std::vector<OrbitPoint>& reference) {
        z_ = reference.data();
        last_ = reference.size() - 1;
        m_ = 0;
    }

    const DeepView* view_;
    double bailout_;
    std::int32_t limit_;
    Delta d_{0.0, 0.0}, dc_{0.0, 0.0};
    const OrbitPoint* z_ = nullptr;
    std::size_t last_ = 0, m_ = 0;
    std::int32_t count_ = 0;
    double rr_ = 0.0, ii_ = 0.0, mm_ = 0.0;
};

template <int Power>
OrbitResult Iterate(const DeepView& view, const WorkingValues& values, double dx, double dy) {
    DeepOrbit<Power> orbit(view, values, dx, dy);
    while (!orbit.Step()) {
    }
    return orbit.Result();
}

} // namespace

OrbitResult IterateDeepOrbit(const DeepView& view, const WorkingValues& values, double dx,
                             double dy) {
    switch (view.Power()) {
    case 3:
        return Iterate<3>(view, values, dx, dy);
    case 4:
        return Iterate<4>(view, values, dx, dy);
    case 8:
        return Iterate<8>(view, values, dx, dy);
    default:
        return Iterate<2>(view, values, dx, dy);
    }
}

// The points one at a time: measured, four orbits stepped in turn (so that the processor
// overlaps their passes) and four in the lanes of AVX2 vectors were no faster, since a pass is
// already bound by the number of its operations.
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
