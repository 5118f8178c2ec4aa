// What the deep path needs to draw one view: the pixel grid as double offsets from the centre,
// and the reference orbits of the centre computed in MPFR.
#pragma once

#include "core/deep/ReferenceOrbit.h"
#include "core/engine/ViewMapping.h"
#include "core/engine/WorkingValues.h"

#include <memory>
#include <string>

// The texts the deep path reads at their full length.
struct DeepViewTexts {
    std::string CenterRe, CenterIm, Magnification, Aspect;
};

class DeepView {
public:
    // The deep view of texts already accepted by the intake, whose working values and classic
    // mapping are given; nullptr when a text cannot be read.
    static std::shared_ptr<const DeepView>
    Make(const DeepViewTexts& texts, const WorkingValues& values, const ViewMapping& classic);

    // The pixel grid with a centre of 0: what the scanner hands to the kernel are offsets of
    // the pixels from the true centre, which double holds to its full precision at any depth.
    const ViewMapping& Offsets() const { return offsets_; }

    // The power of z in the formula: 2, 3, 4 or 8.
    int Power() const { return power_; }
    // The orbit of the centre's own starting value and constant, and the orbit of 0 under the
    // same constant, to which a pixel is rebased when its orbit comes nearer to 0 than to the
    // reference.
    const std::vector<OrbitPoint>& Primary() const { return primary_; }
    const std::vector<OrbitPoint>& Critical() const { return critical_; }

    // A pixel at offset `offset` from the centre: how far its constant (Mandelbrot mode) or its
    // starting value (Julia mode) lies from the centre's. With "+C^2" the point is squared, so
    // the distance is (2 C + offset) offset.
    OrbitPoint PointDelta(OrbitPoint offset) const;

    bool Julia() const { return julia_; }
    // The texts the view was made from.
    const DeepViewTexts& Texts() const { return texts_; }
    // The precision of the reference orbits in bits.
    mpfr_prec_t Precision() const { return precision_; }

private:
    DeepView() = default;

    DeepViewTexts texts_;
    ViewMapping offsets_;
    int power_ = 2;
    bool julia_ = false, squareC_ = false;
    OrbitPoint centre_{0.0, 0.0}; // the centre as the kernel sees it, rounded to double
    std::vector<OrbitPoint> primary_, critical_;
    mpfr_prec_t precision_ = 0;
};
