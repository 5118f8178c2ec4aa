// The iteration kernel: one point of the plane to a palette index 0..ColorCount, computed in
// the x87 80-bit format in exactly the defined order.
#pragma once

#include "engine/WorkingValues.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

static_assert(sizeof(long double) >= 10, "the kernel needs the x87 80-bit extended format");

// What the iteration leaves for the colour rule: the escape count and the closing values of the
// last iterate, each rounded to double.
struct OrbitResult {
    std::int32_t Count = 0;
    double RR = 0.0; // squared real part
    double II = 0.0; // squared imaginary part
    double MM = 0.0; // squared modulus
};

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

// Hands out the indexes 0 .. size-1, each once, to any number of threads, in short runs.
class PointQueue {
public:
    explicit PointQueue(std::size_t size) : size_(size), run_(size >= 256 ? 4 : 1) {}

    // The first index of the next run, and how many follow it (0 when all are taken).
    std::size_t TakeRun(std::size_t& first) {
        first = next_.fetch_add(run_, std::memory_order_relaxed);
        return first < size_ ? std::min(run_, size_ - first) : 0;
    }

private:
    std::atomic<std::size_t> next_{0};
    const std::size_t size_;
    const std::size_t run_; // shared counters are slow to change: take a few points at a time
};

// One thread's reader of a queue: hands out its indexes one by one.
class PointQueueReader {
public:
    explicit PointQueueReader(PointQueue& queue) : queue_(queue) {}
    std::optional<std::size_t> Take() {
        if (left_ == 0) left_ = queue_.TakeRun(next_);
        if (left_ == 0) return std::nullopt;
        --left_;
        return next_++;
    }

private:
    PointQueue& queue_;
    std::size_t next_ = 0;
    std::size_t left_ = 0;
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
void IteratePoints(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<std::uint16_t> indexes, PointQueue& queue,
                   CycleCheck cycles = CycleCheck::Detect);

// Two points at once, the same way.
std::array<OrbitResult, 2> IterateOrbitPair(const WorkingValues& values, double re0, double im0,
                                            double re1, double im1,
                                            CycleCheck cycles = CycleCheck::Detect);
std::array<std::uint16_t, 2> IteratePointPair(const WorkingValues& values, double re0, double im0,
                                              double re1, double im1,
                                              CycleCheck cycles = CycleCheck::Detect);
