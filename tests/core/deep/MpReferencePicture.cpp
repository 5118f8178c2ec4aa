// A per-pixel MPFR reference of the deep picture.
#include "tests/core/deep/MpReferencePicture.h"

#include <mpfr.h>

#include <cmath>

namespace {

// Holds two MPFR numbers at one precision, both starting at +0. Copying is deleted because an
// mpfr_t is an array type holding a pointer to its limbs: a copy would share them and clear them
// twice.
struct Complex {
    mpfr_t re, im;
    explicit Complex(long precision) {
        mpfr_inits2(precision, re, im, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_zero(re, 1);
        mpfr_set_zero(im, 1);
    }
    ~Complex() { mpfr_clears(re, im, static_cast<mpfr_ptr>(nullptr)); }
    Complex(const Complex&) = delete;
    Complex& operator=(const Complex&) = delete;
};

// r = a * b (r may be a).
void Multiply(Complex& r, const Complex& a, const Complex& b, Complex& scratch) {
    // The real part is built in scratch, and r.re is written last at the end. This lets r be a or
    // b, as in point * point. The caller must not pass scratch itself as r, a or b.
    mpfr_mul(scratch.re, a.re, b.re, MPFR_RNDN);
    mpfr_mul(scratch.im, a.im, b.im, MPFR_RNDN);
    mpfr_sub(scratch.re, scratch.re, scratch.im, MPFR_RNDN); // real part
    mpfr_mul(scratch.im, a.re, b.im, MPFR_RNDN);
    // a.im and b.re are read here before r.im is overwritten. a.re is still untouched until the
    // final set.
    mpfr_mul(r.im, a.im, b.re, MPFR_RNDN);
    mpfr_add(r.im, r.im, scratch.im, MPFR_RNDN);
    mpfr_set(r.re, scratch.re, MPFR_RNDN);
}

void Copy(Complex& to, const Complex& from) {
    mpfr_set(to.re, from.re, MPFR_RNDN);
    mpfr_set(to.im, from.im, MPFR_RNDN);
}

} // namespace

// One pixel's orbit in MPFR at the given precision. The shift moves the pixel right and down by
// that fraction of a step. Any FormulaKind other than cube, fourth or eighth is taken as power 2.
ReferencePixel MpReferencePixel(const ReferenceView& view, const WorkingValues& values, int x,
                                int y, double shift, long precision) {
    const int power = values.FormulaKind == FormulaPower::Cube     ? 3
                      : values.FormulaKind == FormulaPower::Fourth ? 4
                      : values.FormulaKind == FormulaPower::Eighth ? 8
                                                                   : 2;
    mpfr_t yStep, xStep, t, mm;
    mpfr_inits2(precision, yStep, xStep, t, mm, static_cast<mpfr_ptr>(nullptr));
    Complex point(precision), z(precision), c(precision), scratch(precision), base(precision);
    // YStep = 1 / (H * Magnification), XStep = YStep * Aspect.
    mpfr_set_str(yStep, view.Magnification.c_str(), 10, MPFR_RNDN);
    mpfr_mul_si(yStep, yStep, view.Height, MPFR_RNDN);
    mpfr_ui_div(yStep, 1, yStep, MPFR_RNDN);
    mpfr_set_str(xStep, view.Aspect.c_str(), 10, MPFR_RNDN);
    mpfr_mul(xStep, xStep, yStep, MPFR_RNDN);
    // Real part CenterR + (x - W/2) XStep; the kernel takes the negated imaginary part,
    // -(CenterI + (H/2 - y) YStep).
    mpfr_set_str(point.re, view.CenterRe.c_str(), 10, MPFR_RNDN);
    // The offset is measured from the centre in steps. For a width of 24, x = 0 lies 12 steps left
    // of the centre and x = 12 lies on it. Dividing by 2.0 keeps the half step for odd widths.
    mpfr_set_d(t, x - view.Width / 2.0 + shift, MPFR_RNDN);
    mpfr_mul(t, t, xStep, MPFR_RNDN);
    mpfr_add(point.re, point.re, t, MPFR_RNDN);
    mpfr_set_str(point.im, view.CenterIm.c_str(), 10, MPFR_RNDN);
    mpfr_set_d(t, view.Height / 2.0 - y - shift, MPFR_RNDN);
    mpfr_mul(t, t, yStep, MPFR_RNDN);
    mpfr_add(point.im, point.im, t, MPFR_RNDN);
    // The negation comes after the row offset, so the whole imaginary coordinate is negated, not
    // only the centre.
    mpfr_neg(point.im, point.im, MPFR_RNDN);
    // The point is squared in place, which relies on Multiply allowing r to be a and b.
    if (values.SquareC) Multiply(point, point, point, scratch);
    // In Julia mode the pixel is the starting z and the perturbation is c. Otherwise the
    // perturbation is the starting z and the pixel is c.
    if (values.JuliaMode) {
        Copy(z, point);
        mpfr_set_d(c.re, values.PerturbRe, MPFR_RNDN);
        mpfr_set_d(c.im, values.PerturbIm, MPFR_RNDN);
    } else {
        mpfr_set_d(z.re, values.PerturbRe, MPFR_RNDN);
        mpfr_set_d(z.im, values.PerturbIm, MPFR_RNDN);
        Copy(c, point);
    }

    ReferencePixel pixel;
    pixel.NearestToBailout = INFINITY;
    // Each pass raises z to the power with power - 1 multiplications by the saved copy in base;
    // for z^3 that is two. Then c is added.
    for (std::int32_t count = 1; count <= values.IterLimit; ++count) {
        Copy(base, z);
        for (int k = 1; k < power; ++k)
            Multiply(z, z, base, scratch);
        mpfr_add(z.re, z.re, c.re, MPFR_RNDN);
        mpfr_add(z.im, z.im, c.im, MPFR_RNDN);
        mpfr_sqr(t, z.re, MPFR_RNDN);
        mpfr_sqr(mm, z.im, MPFR_RNDN);
        // The orbit fields are overwritten on every pass, so after the loop they describe the
        // escaping pass or the pass at IterLimit.
        pixel.Orbit.Count = count;
        pixel.Orbit.RR = mpfr_get_d(t, MPFR_RNDN);
        pixel.Orbit.II = mpfr_get_d(mm, MPFR_RNDN);
        mpfr_add(mm, mm, t, MPFR_RNDN);
        pixel.Orbit.MM = mpfr_get_d(mm, MPFR_RNDN);
        // The relative gap to the bailout, kept as the minimum over all passes. For example,
        // bailout 4 and MM 4.00000001 give 2.5e-9.
        pixel.NearestToBailout = std::fmin(
            pixel.NearestToBailout, std::fabs((pixel.Orbit.MM - values.Bailout) / values.Bailout));
        // The escape test uses the full-precision sum, not the rounded double MM. A value equal to
        // the bailout does not escape.
        if (mpfr_cmp_d(mm, values.Bailout) > 0) break;
    }
    // The Complex values clear themselves in their destructors; only these plain mpfr_t need
    // clearing by hand.
    mpfr_clears(yStep, xStep, t, mm, static_cast<mpfr_ptr>(nullptr));
    return pixel;
}

std::vector<ReferencePixel> MpReferencePicture(const ReferenceView& view,
                                               const WorkingValues& values, long precision) {
    // Pixels are stored row by row, so pixel (x, y) is at index y * Width + x. Each pixel is
    // computed with no shift.
    std::vector<ReferencePixel> picture;
    for (int y = 0; y < view.Height; ++y)
        for (int x = 0; x < view.Width; ++x)
            picture.push_back(MpReferencePixel(view, values, x, y, 0.0, precision));
    return picture;
}
