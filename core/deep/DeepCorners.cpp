// Corners and centre at depth, in MPFR.
#include "core/deep/DeepCorners.h"

#include "core/deep/DeepCentreText.h"
#include "core/deep/MpNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// Every corner and centre computation uses these 512 bits (about 154 decimal digits), whatever the
// view's own precision.
constexpr mpfr_prec_t Precision = 512;

// The decimals that write coordinates within 1/4096 of a view of the given height.
int DecimalsFor(mpfr_srcptr height) {
    // The height is reduced to a double only to choose the decimals: a height of 1e-6 gives
    // log10(4096 / 1e-6) ≈ 9.61, so 10 decimals.
    const double size = std::fabs(mpfr_get_d(height, MPFR_RNDN));
    // A height that is NaN, or that underflows to 0 or overflows to infinity in double, gives -1,
    // and both callers turn that into no result.
    if (!(size > 0.0) || !std::isfinite(size)) return -1;
    return std::max(0, static_cast<int>(std::ceil(std::log10(4096.0 / size))));
}

bool Fits(const std::string& text) {
    return !text.empty() && text.size() <= RecordTextLength;
}

} // namespace

bool FifteenDigitsPlace(long double height, long double largestMagnitude) {
    // Because the test is written as "not less", a NaN height counts as placed. For example, with
    // a magnitude of 2 the limit is 2·2^-40 ≈ 1.8e-12, so a height of 1e-12 gives false.
    return !(std::fabs(height) < std::ldexp(std::fabs(largestMagnitude), -40));
}

std::optional<CornerTexts> DeepCornerTexts(const DeepViewTexts& view) {
    MpNumber re(Precision), im(Precision), height(Precision), halfWidth(Precision),
        halfHeight(Precision), corner(Precision);
    // The aspect is read into halfWidth and scaled in place. A magnification of exactly 0 is
    // refused before the division below would make it infinite.
    if (!re.Read(view.CenterRe) || !im.Read(view.CenterIm) || !height.Read(view.Magnification) ||
        !halfWidth.Read(view.Aspect) || mpfr_zero_p(height.get()))
        return std::nullopt;
    // Height 1 / M, half width A / (2M), half height 1 / (2M).
    mpfr_ui_div(height.get(), 1, height.get(), MPFR_RNDN);
    mpfr_mul(halfWidth.get(), halfWidth.get(), height.get(), MPFR_RNDN);
    mpfr_div_2ui(halfWidth.get(), halfWidth.get(), 1, MPFR_RNDN);
    mpfr_div_2ui(halfHeight.get(), height.get(), 1, MPFR_RNDN);
    const int decimals = DecimalsFor(height.get());
    if (decimals < 0) return std::nullopt;
    // All four corners share the single scratch number corner; each call copies its value out
    // through FixedText before the next call overwrites it.
    const auto side = [&](const MpNumber& centre, const MpNumber& half, bool plus) {
        if (plus)
            mpfr_add(corner.get(), centre.get(), half.get(), MPFR_RNDN);
        else
            mpfr_sub(corner.get(), centre.get(), half.get(), MPFR_RNDN);
        return FixedText(corner.get(), decimals);
    };
    // Bottom left is the centre minus the halves and top right the centre plus them, with the
    // imaginary parts taken as the texts give them (not negated).
    CornerTexts texts{side(re, halfWidth, false), side(im, halfHeight, false),
                      side(re, halfWidth, true), side(im, halfHeight, true)};
    if (!Fits(texts.BottomLeftRe) || !Fits(texts.BottomLeftIm) || !Fits(texts.TopRightRe) ||
        !Fits(texts.TopRightIm))
        return std::nullopt;
    return texts;
}

std::optional<CentreViewTexts> DeepViewOfCornerTexts(const CornerTexts& corners) {
    MpNumber leftRe(Precision), bottomIm(Precision), rightRe(Precision), topIm(Precision),
        height(Precision);
    if (!leftRe.Read(corners.BottomLeftRe) || !bottomIm.Read(corners.BottomLeftIm) ||
        !rightRe.Read(corners.TopRightRe) || !topIm.Read(corners.TopRightIm))
        return std::nullopt;
    // The height is signed: it is negative when the top lies below the bottom, and equal imaginary
    // parts are refused before the division.
    mpfr_sub(height.get(), topIm.get(), bottomIm.get(), MPFR_RNDN);
    if (mpfr_zero_p(height.get())) return std::nullopt;
    const int decimals = DecimalsFor(height.get());
    if (decimals < 0) return std::nullopt;
    // The midpoints, and M = 1 / height (negative when the corners are upside down).
    mpfr_add(leftRe.get(), leftRe.get(), rightRe.get(), MPFR_RNDN);
    mpfr_div_2ui(leftRe.get(), leftRe.get(), 1, MPFR_RNDN);
    mpfr_add(bottomIm.get(), bottomIm.get(), topIm.get(), MPFR_RNDN);
    mpfr_div_2ui(bottomIm.get(), bottomIm.get(), 1, MPFR_RNDN);
    mpfr_ui_div(height.get(), 1, height.get(), MPFR_RNDN);
    char* buffer = nullptr;
    // "%.16Re" prints one digit before the point and 16 after. For example, a height of 0.002
    // gives "5.0000000000000000e+02". If printing fails, the text is left empty and Fits rejects
    // it.
    const int length = mpfr_asprintf(&buffer, "%.16Re", height.get());
    std::string magnification =
        length >= 0 ? std::string(buffer, static_cast<std::size_t>(length)) : "";
    if (buffer) mpfr_free_str(buffer);
    CentreViewTexts texts{FixedText(leftRe.get(), decimals), FixedText(bottomIm.get(), decimals),
                          magnification};
    if (!Fits(texts.CentreRe) || !Fits(texts.CentreIm) || !Fits(texts.Magnification))
        return std::nullopt;
    return texts;
}
