// The two-point loops written for the x87 directly: two orbits make their passes together, so
// that while one waits for a result the other keeps the floating-point units busy.
#pragma once

#include "engine/Orbits.h"

namespace kernel {

// Runs passes count = 1, 2, ... of z^2 for both points while count < stop and neither escapes.
// Returns the last pass started; *escaped is 0 (stopped), 1 (point 0 escaped on that pass;
// point 1 has not made it) or 2 (point 1 escaped; both made it). The states and, for the point
// that escaped, its yy are written back.
std::int32_t SquarePairPasses(SquareOrbit& o0, SquareOrbit& o1, const PointSetup& s0,
                              const PointSetup& s1, double bailout, std::int32_t stop,
                              std::int32_t* escaped);

} // namespace kernel
