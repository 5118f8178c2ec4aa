// The mapping from pixels to the plane, as a drawing (or a fractal file opened with its saved
// picture) sets it up.
#pragma once

#include <cstdint>
#include <memory>

class DeepView;

struct ViewMapping {
    double CenterRe = 0.0;
    double CenterIm = 0.0; // the negated imaginary part of the centre
    double Magnification = 0.0;
    double AspectRatio = 0.0;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    double XStep = 0.0;    // plane width of one pixel
    double YStep = 0.0;    // plane height of one pixel
    double ReLeft = 0.0;   // real coordinate of pixel column 0
    double ImTopNeg = 0.0; // negated imaginary coordinate of pixel row 0
    // Set when the double grid cannot resolve the view: the scan then draws it on the deep path.
    std::shared_ptr<const DeepView> Deep;

    // XStep, YStep, ReLeft and ImTopNeg from the centre, magnification, aspect and size, in
    // double precision: a magnification M shows a plane height of 1/M over the image height.
    void ComputeSteps();

    // The coordinates handed to the kernel for pixel column x and row y: formed in extended
    // precision from the stored doubles and rounded to double.
    double PixelRe(std::int32_t x) const;
    double PixelImNeg(std::int32_t y) const;
};

// A point inside a refined block: the block's own double coordinate plus k steps, formed in
// extended precision and rounded to double (not recomputed from the pixel index).
double StepFrom(double coordinate, int steps, double step);
