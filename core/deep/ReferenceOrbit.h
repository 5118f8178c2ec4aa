// The orbit of one point computed in multiple precision, kept as doubles for the deltas.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <vector>

struct OrbitPoint {
    double re, im;
};

// Z0 = start, Z(k+1) = Z(k)^power + c, computed at the given precision. Holds Z0 up to the first
// iterate whose squared modulus exceeds bailout (or that is no longer a finite number), or up to
// Z(limit); each rounded to the nearest double.
std::vector<OrbitPoint> ComputeReferenceOrbit(mpfr_srcptr startRe, mpfr_srcptr startIm,
                                              mpfr_srcptr cRe, mpfr_srcptr cIm, int power,
                                              double bailout, std::int32_t limit,
                                              mpfr_prec_t precision);
