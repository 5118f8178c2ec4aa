// Whether a view needs the deep path: the double pixel grid cannot tell its pixels apart.
#pragma once

#include "core/engine/ViewMapping.h"

// A double holds 53 significant bits, so near a coordinate of magnitude m neighbouring doubles
// lie between 2^-53 m and 2^-52 m apart. While both steps are at least 2^-50 times the largest
// coordinate magnitude in the view, every step spans four or more doubles, the rounded pixel
// coordinates stay within an eighth of a step of the true ones and the classic picture is kept.
// Below that the grid turns into blocks and the view is drawn on the deep path.
//
// The deep path keeps pixel offsets from the centre in double, so it also needs steps of a
// normal size (at least 2^-960, far below what 32-character texts reach) and a finite view;
// outside that the classic path draws as before.
bool NeedsDeepPath(const ViewMapping& view);

// The factor of the rule above: 2^-50.
inline constexpr double DeepStepRatio = 0x1p-50;
inline constexpr double SmallestDeepStep = 0x1p-960;
