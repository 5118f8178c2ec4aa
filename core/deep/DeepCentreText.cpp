// Centre texts at depth, in MPFR.
#include "core/deep/DeepCentreText.h"

#include "core/deep/MpNumber.h"

#include <algorithm>
#include <cmath>

std::optional<CentreTexts> DeepPixelCentreTexts(const DeepView& view, double x, double y,
                                                long double magnification) {
    // A magnification of zero or one that is not finite would give an infinite or NaN step below,
    // so it is refused before any MPFR work.
    if (!std::isfinite(magnification) || magnification == 0.0L) return std::nullopt;
    const ViewMapping& offsets = view.Offsets();
    // The new view's finer step decides the decimals; the arithmetic keeps bits well beyond.
    const long double newStep =
        std::fabs(1.0L / (offsets.ImageHeight * magnification)) *
        std::min(1.0L, std::fabs(static_cast<long double>(offsets.AspectRatio)));
    // This also catches an image height of 0, which gives an infinite step, and an aspect of 0,
    // which gives a step of 0.
    if (!(newStep > 0.0L) || !std::isfinite(newStep)) return std::nullopt;
    // For example, a new step of 1e-10 gives log10(16 / 1e-10) ≈ 11.2, so the text gets 12
    // decimals.
    const int decimals = std::max(0, static_cast<int>(std::ceil(std::log10(16.0L / newStep))));
    // Four bits per decimal exceed log2 10 ≈ 3.32, so 12 decimals ask for 4·12 + 128 = 176 bits;
    // the view's own precision is kept when it is larger.
    const mpfr_prec_t precision = std::max<mpfr_prec_t>(view.Precision(), 4 * decimals + 128);

    const DeepViewTexts& texts = view.Texts();
    MpNumber re(precision), im(precision), yStep(precision), xStep(precision), t(precision);
    // The magnification and aspect texts are read straight into yStep and xStep, which the next
    // lines turn into steps in place.
    if (!re.Read(texts.CenterRe) || !im.Read(texts.CenterIm) || !yStep.Read(texts.Magnification) ||
        !xStep.Read(texts.Aspect))
        return std::nullopt;
    // YStep = 1 / (H * Magnification), XStep = YStep * Aspect.
    mpfr_mul_si(yStep.get(), yStep.get(), offsets.ImageHeight, MPFR_RNDN);
    mpfr_si_div(yStep.get(), 1, yStep.get(), MPFR_RNDN);
    mpfr_mul(xStep.get(), xStep.get(), yStep.get(), MPFR_RNDN);
    // Real part CenterR + (x - W/2) XStep, imaginary part CenterI + (H/2 - y) YStep.
    mpfr_set_d(t.get(), x - offsets.ImageWidth / 2.0, MPFR_RNDN);
    mpfr_mul(t.get(), t.get(), xStep.get(), MPFR_RNDN);
    mpfr_add(re.get(), re.get(), t.get(), MPFR_RNDN);
    // Pixel rows grow downwards, so rows above the centre give a positive H/2 - y and a larger
    // imaginary part.
    mpfr_set_d(t.get(), offsets.ImageHeight / 2.0 - y, MPFR_RNDN);
    mpfr_mul(t.get(), t.get(), yStep.get(), MPFR_RNDN);
    mpfr_add(im.get(), im.get(), t.get(), MPFR_RNDN);

    CentreTexts result{FixedText(re.get(), decimals), FixedText(im.get(), decimals)};
    // FixedText returns an empty text when printing fails, so an empty text is refused here along
    // with one too long for a record.
    if (result.Re.empty() || result.Im.empty() || result.Re.size() > RecordTextLength ||
        result.Im.size() > RecordTextLength)
        return std::nullopt;
    return result;
}
