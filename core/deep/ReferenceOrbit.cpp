// The reference orbit in MPFR.
#include "core/deep/ReferenceOrbit.h"

#include "core/deep/MpNumber.h"

namespace {

// A complex number in MPFR with the scratch space its squaring needs.
class MpComplex {
public:
    // Beyond the two parts, a_ and b_ are scratch space reused by Square, Multiply and Escaped.
    explicit MpComplex(mpfr_prec_t precision)
        : re_(precision), im_(precision), a_(precision), b_(precision) {}

    void Set(mpfr_srcptr re, mpfr_srcptr im) {
        mpfr_set(re_.get(), re, MPFR_RNDN);
        mpfr_set(im_.get(), im, MPFR_RNDN);
    }
    // z <- z^2: (x + y)(x - y) + 2xy i.
    void Square() {
        // The sum and difference are taken before im_ is overwritten, and re_ is written last, so
        // every product uses the old parts.
        mpfr_add(a_.get(), re_.get(), im_.get(), MPFR_RNDN);
        mpfr_sub(b_.get(), re_.get(), im_.get(), MPFR_RNDN);
        mpfr_mul(im_.get(), re_.get(), im_.get(), MPFR_RNDN);
        mpfr_mul_2ui(im_.get(), im_.get(), 1, MPFR_RNDN);
        mpfr_mul(re_.get(), a_.get(), b_.get(), MPFR_RNDN);
    }
    // z <- z * (re + im i).
    void Multiply(mpfr_srcptr re, mpfr_srcptr im) {
        // Both products are formed from the old parts. The arguments must not be this number's own
        // parts, since im_ is overwritten before the fma reads im; the cube path passes a separate
        // copy for that reason.
        mpfr_mul(a_.get(), re_.get(), re, MPFR_RNDN);
        mpfr_mul(b_.get(), im_.get(), im, MPFR_RNDN);
        mpfr_mul(im_.get(), im_.get(), re, MPFR_RNDN);
        mpfr_fma(im_.get(), re_.get(), im, im_.get(), MPFR_RNDN);
        mpfr_sub(re_.get(), a_.get(), b_.get(), MPFR_RNDN);
    }
    void Add(mpfr_srcptr re, mpfr_srcptr im) {
        mpfr_add(re_.get(), re_.get(), re, MPFR_RNDN);
        mpfr_add(im_.get(), im_.get(), im, MPFR_RNDN);
    }
    // Whether |z|^2 > bailout, or z is no longer finite.
    bool Escaped(double bailout) {
        // NaN or infinite parts count as escaped, so the orbit stops instead of going on with
        // values that are not numbers.
        if (!mpfr_number_p(re_.get()) || !mpfr_number_p(im_.get())) return true;
        mpfr_sqr(a_.get(), re_.get(), MPFR_RNDN);
        mpfr_sqr(b_.get(), im_.get(), MPFR_RNDN);
        mpfr_add(a_.get(), a_.get(), b_.get(), MPFR_RNDN);
        return mpfr_cmp_d(a_.get(), bailout) > 0;
    }
    OrbitPoint Rounded() const {
        return {mpfr_get_d(re_.get(), MPFR_RNDN), mpfr_get_d(im_.get(), MPFR_RNDN)};
    }
    mpfr_srcptr Re() const { return re_.get(); }
    mpfr_srcptr Im() const { return im_.get(); }

private:
    MpNumber re_, im_, a_, b_;
};

} // namespace

std::vector<OrbitPoint> ComputeReferenceOrbit(mpfr_srcptr startRe, mpfr_srcptr startIm,
                                              mpfr_srcptr cRe, mpfr_srcptr cIm, int power,
                                              double bailout, std::int32_t limit,
                                              mpfr_prec_t precision) {
    MpComplex z(precision), z2(precision);
    z.Set(startRe, startIm);
    std::vector<OrbitPoint> orbit;
    // The orbit holds Z0 plus at most limit iterates; a limit of zero or below gives an orbit of
    // Z0 alone.
    orbit.reserve(static_cast<std::size_t>(limit > 0 ? limit : 0) + 1);
    // Z0 is stored before the loop, so the orbit is never empty, and its last index, size - 1, is
    // at least 0.
    orbit.push_back(z.Rounded());
    for (std::int32_t k = 0; k < limit; ++k) {
        if (power == 3) {
            // The copy keeps the old z, so squaring and then multiplying by it gives z^3.
            z2.Set(z.Re(), z.Im());
            z.Square();
            z.Multiply(z2.Re(), z2.Im());
        } else {
            // Halving p squares once for power 2, twice for 4 (p = 4, 2) and three times for 8 (p
            // = 8, 4, 2).
            for (int p = power; p > 1; p /= 2)
                z.Square();
        }
        z.Add(cRe, cIm);
        // The iterate is stored before the escape test, so an escaping orbit ends with its first
        // escaped point.
        orbit.push_back(z.Rounded());
        if (z.Escaped(bailout)) break;
    }
    return orbit;
}
