// The iteration kernel: one point of the plane to a palette index 0..ColorCount, computed in
// the x87 80-bit format in exactly the defined order.
#pragma once

#include "core/engine/OrbitResult.h"
#include "core/engine/PointQueue.h"
#include "core/engine/WorkingValues.h"

#include <array>
#include <cstdint>
#include <span>

static_assert(sizeof(long double) >= 10, "the kernel needs the x87 80-bit extended format");

// Whether the kernel watches for an orbit that repeats exactly (it then stops early with
// exactly the result of the full loop). Off gives the plain loop, which the speed test measures.
enum class CycleCheck { Detect, Off };

// Runs the iteration of the working values' formula on the point (re, im).
OrbitResult IterateOrbit(const WorkingValues& values, double re, double im,
                         CycleCheck cycles = CycleCheck::Detect);

// Turns an iteration outcome into a palette index through the colour and overflow rules.
std::uint16_t ColorIndex(const WorkingValues& values, const OrbitResult& orbit);

// The palette index of the point (re, im): ColorIndex(IterateOrbit(...)).
std::uint16_t IteratePoint(const WorkingValues& values, double re, double im,
                           CycleCheck cycles = CycleCheck::Detect);

// A point of the plane as the kernel takes it.
struct PlanePoint {
    double re, im;
};

// Many points: exactly the results of IterateOrbit / IteratePoint for each, faster, because
// they go through the loop two at a time and the second keeps the floating-point units busy
// while the first waits. With a queue, a call computes the points it takes from the queue
// (indexes into points and results); threads sharing one queue compute every point once.
void IterateOrbits(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<OrbitResult> results, CycleCheck cycles = CycleCheck::Detect);
void IterateOrbits(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<OrbitResult> results, PointQueue& queue,
                   CycleCheck cycles = CycleCheck::Detect);
void IteratePoints(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<std::uint16_t> indexes, CycleCheck cycles = CycleCheck::Detect);
// With the cycle watch and any colour rule but "Internal mod", IteratePoints also tries to prove
// that an orbit never escapes, which ends it early with the same index.
KernelTally IteratePoints(const WorkingValues& values, std::span<const PlanePoint> points,
                          std::span<std::uint16_t> indexes, PointQueue& queue,
                          CycleCheck cycles = CycleCheck::Detect);

// Two points at once, the same way.
std::array<OrbitResult, 2> IterateOrbitPair(const WorkingValues& values, double re0, double im0,
                                            double re1, double im1,
                                            CycleCheck cycles = CycleCheck::Detect);
std::array<std::uint16_t, 2> IteratePointPair(const WorkingValues& values, double re0, double im0,
                                              double re1, double im1,
                                              CycleCheck cycles = CycleCheck::Detect);
