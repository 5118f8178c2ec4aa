// The deep path's kernel: one pixel's orbit as a double delta from a reference orbit computed in
// MPFR (perturbation), with the classic kernel's count, escape test and closing values.
#pragma once

#include "core/deep/DeepView.h"
#include "core/engine/Kernel.h"
#include "core/engine/PointQueue.h"
#include "core/engine/WorkingValues.h"

#include <cstdint>
#include <span>

// The orbit of the pixel at offset (dx, dy) from the view's centre (dy in the kernel's negated
// imaginary direction): the pass count, and the closing values of the last iterate.
OrbitResult IterateDeepOrbit(const DeepView& view, const WorkingValues& values, double dx,
                             double dy);

// Palette indexes of many offsets, taken from the queue as IteratePoints does.
KernelTally IterateDeepPoints(const DeepView& view, const WorkingValues& values,
                              std::span<const PlanePoint> offsets, std::span<std::uint16_t> indexes,
                              PointQueue& queue);
