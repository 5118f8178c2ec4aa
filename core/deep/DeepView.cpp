// The deep view: offsets, steps from the texts and reference orbits.
#include "core/deep/DeepView.h"

#include "core/deep/MpNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// The reference keeps this many bits beyond those that tell the pixels apart, so that its
// rounding stays far below a pixel over every pass.
constexpr mpfr_prec_t GuardBits = 128;

} // namespace

std::shared_ptr<const DeepView> DeepView::Make(const DeepViewTexts& texts,
                                               const WorkingValues& values,
                                               const ViewMapping& classic) {
    const double finest = std::min(std::fabs(classic.XStep), std::fabs(classic.YStep));
    const mpfr_prec_t precision = GuardBits + std::max(0, -std::ilogb(finest));

    MpNumber centreRe(precision), centreIm(precision), magnification(precision), aspect(precision),
        yStep(precision), xStep(precision);
    if (!centreRe.Read(texts.CenterRe) || !centreIm.Read(texts.CenterIm) ||
        !magnification.Read(texts.Magnification) || !aspect.Read(texts.Aspect))
        return nullptr;
    // The kernel takes the negated imaginary part, as the classic mapping does.
    mpfr_neg(centreIm.get(), centreIm.get(), MPFR_RNDN);

    // YStep = 1 / (H * Magnification), XStep = YStep * Aspect, from the full texts.
    mpfr_mul_si(yStep.get(), magnification.get(), classic.ImageHeight, MPFR_RNDN);
    mpfr_si_div(yStep.get(), 1, yStep.get(), MPFR_RNDN);
    mpfr_mul(xStep.get(), yStep.get(), aspect.get(), MPFR_RNDN);

    auto view = std::shared_ptr<DeepView>(new DeepView);
    view->texts_ = texts;
    view->precision_ = precision;
    view->power_ = ExponentOf(values.FormulaKind);
    view->julia_ = values.JuliaMode;
    view->squareC_ = values.SquareC;
    view->centre_ = {mpfr_get_d(centreRe.get(), MPFR_RNDN), mpfr_get_d(centreIm.get(), MPFR_RNDN)};

    ViewMapping& offsets = view->offsets_;
    offsets = classic;
    offsets.Deep = nullptr;
    offsets.CenterRe = 0.0;
    offsets.CenterIm = 0.0;
    offsets.XStep = mpfr_get_d(xStep.get(), MPFR_RNDN);
    offsets.YStep = mpfr_get_d(yStep.get(), MPFR_RNDN);
    offsets.ReLeft = 0.0 - offsets.ImageWidth * offsets.XStep / 2.0;
    offsets.ImTopNeg = 0.0 - offsets.ImageHeight * offsets.YStep / 2.0;

    // The point itself, squared for the "+C^2" formulas.
    MpNumber pointRe(precision), pointIm(precision), scratch(precision);
    mpfr_set(pointRe.get(), centreRe.get(), MPFR_RNDN);
    mpfr_set(pointIm.get(), centreIm.get(), MPFR_RNDN);
    if (values.SquareC) {
        // (x + y i)^2 = (x + y)(x - y) + 2xy i
        mpfr_add(scratch.get(), centreRe.get(), centreIm.get(), MPFR_RNDN);
        mpfr_sub(pointRe.get(), centreRe.get(), centreIm.get(), MPFR_RNDN);
        mpfr_mul(pointRe.get(), pointRe.get(), scratch.get(), MPFR_RNDN);
        mpfr_mul(pointIm.get(), centreRe.get(), centreIm.get(), MPFR_RNDN);
        mpfr_mul_2ui(pointIm.get(), pointIm.get(), 1, MPFR_RNDN);
    }
    MpNumber perturbRe(precision), perturbIm(precision), zero(precision);
    mpfr_set_d(perturbRe.get(), values.PerturbRe, MPFR_RNDN);
    mpfr_set_d(perturbIm.get(), values.PerturbIm, MPFR_RNDN);

    // Mandelbrot mode: the starting value is the perturbation and the constant the point;
    // Julia mode the other way round.
    mpfr_srcptr startRe = values.JuliaMode ? pointRe.get() : perturbRe.get();
    mpfr_srcptr startIm = values.JuliaMode ? pointIm.get() : perturbIm.get();
    mpfr_srcptr cRe = values.JuliaMode ? perturbRe.get() : pointRe.get();
    mpfr_srcptr cIm = values.JuliaMode ? perturbIm.get() : pointIm.get();
    view->primary_ = ComputeReferenceOrbit(startRe, startIm, cRe, cIm, view->power_, values.Bailout,
                                           values.IterLimit, precision);
    if (mpfr_zero_p(startRe) && mpfr_zero_p(startIm))
        view->critical_ = view->primary_;
    else
        view->critical_ = ComputeReferenceOrbit(zero.get(), zero.get(), cRe, cIm, view->power_,
                                                values.Bailout, values.IterLimit, precision);
    return view;
}

OrbitPoint DeepView::PointDelta(OrbitPoint offset) const {
    if (!squareC_) return offset;
    const double a = 2.0 * centre_.re + offset.re, b = 2.0 * centre_.im + offset.im;
    return {a * offset.re - b * offset.im, a * offset.im + b * offset.re};
}
