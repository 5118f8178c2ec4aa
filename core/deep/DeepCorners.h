// The corner-coordinates view at depth: corners and centre written from the full texts in MPFR,
// with the digits a view too small for 15 significant digits needs.
#pragma once

#include "core/deep/DeepView.h"

#include <optional>
#include <string>

struct CornerTexts {
    std::string BottomLeftRe, BottomLeftIm, TopRightRe, TopRightIm;
};

struct CentreViewTexts {
    std::string CentreRe, CentreIm, Magnification;
};

// Whether 15 significant digits place a view of this height (1 / magnification) among
// coordinates of this largest magnitude to less than about a thousandth of its height: false
// when the height is below 2^-40 of the magnitude.
bool FifteenDigitsPlace(long double height, long double largestMagnitude);

// The corners of the view A / M wide and 1 / M high centred on the texts' point, within 1/4096
// of its height; nothing when a text cannot be read, the magnification is 0 or a corner needs
// more than 32 characters.
std::optional<CornerTexts> DeepCornerTexts(const DeepViewTexts& view);

// The corners' midpoint within 1/4096 of their height, and the magnification of their
// imaginary extent (17 significant digits); nothing when a text cannot be read, both imaginary
// parts are equal or a centre text needs more than 32 characters.
std::optional<CentreViewTexts> DeepViewOfCornerTexts(const CornerTexts& corners);
