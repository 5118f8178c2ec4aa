// The centre texts a zoom writes at depth: computed in MPFR from the view's own texts, with as
// many decimals as the new view needs, up to the length a record's text can hold.
#pragma once

#include "core/deep/DeepView.h"

#include <cstddef>
#include <optional>
#include <string>

struct CentreTexts {
    std::string Re, Im; // the imaginary part as the user reads it: the axis points up
};

// The longest parameter text a record keeps.
inline constexpr std::size_t RecordTextLength = 32;

// The plane point of pixel (x, y) of the view (fractions of a pixel allowed), written in fixed
// notation with the fewest decimals that put it within 1/16 of a pixel step of a view of the
// given magnification (with the view's aspect). Nothing when a text would need more than
// RecordTextLength characters, or the magnification is 0 or not finite.
std::optional<CentreTexts> DeepPixelCentreTexts(const DeepView& view, double x, double y,
                                                long double magnification);
