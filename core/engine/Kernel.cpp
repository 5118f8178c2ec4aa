// The iteration kernel's entry points: one point or two at a time, with or without watching for
// cycles, and the colour rules that turn an orbit into a palette index.
#include "engine/Kernel.h"

#include "engine/IntegerMath.h"
#include "engine/Orbits.h"
#include "engine/PairLoops.h"

#include <algorithm>

using namespace kernel;

namespace {

OrbitResult CloseOrbit(const SquareOrbit& orbit, std::int32_t count, const PointSetup& s) {
    return orbit.Close(count, s.cr);
}
template <class Orbit>
OrbitResult CloseOrbit(const Orbit& orbit, std::int32_t count, const PointSetup&) {
    return orbit.Close(count);
}

template <class Orbit>
OrbitResult IterateOne(const PointSetup& s, double bailout, std::int32_t limit, bool detectCycles) {
    Orbit orbit;
    orbit.Start(s);
    const std::int32_t count = detectCycles ? RunDetectingCycles(orbit, 0, s, bailout, limit)
                                            : RunFrom(orbit, 0, s, bailout, limit);
    return CloseOrbit(orbit, count, s);
}

// The passes after the pair loop: alone, watching for cycles or not.
template <class Orbit>
std::int32_t RunAlone(Orbit& orbit, std::int32_t count, const PointSetup& s, double b,
                      std::int32_t limit, CycleCheck cycles) {
    return cycles == CycleCheck::Detect ? RunDetectingCycles(orbit, count, s, b, limit)
                                        : RunFrom(orbit, count, s, b, limit);
}

// How many passes two points make together when cycles are watched for. The pair loop has no
// registers left to watch for cycles, so points that live longer go on alone with the watch;
// most points that escape at all escape before this.
constexpr std::int32_t PairPassesBeforeCycleWatch = 128;

std::int32_t PairStop(std::int32_t stop, CycleCheck cycles) {
    return cycles == CycleCheck::Detect ? std::min(stop, PairPassesBeforeCycleWatch) : stop;
}

// A lane whose loop saw its state repeat: the state at the limit follows from the remainder of
// the last cycle. With no remainder a whole cycle is run, since the closing values need the yy
// of the last pass, which the lane loop does not keep; those passes repeat passes already made
// and escape no more than they did.
void FinishCycle(SquareLane& lane, double b, std::int32_t limit) {
    std::int32_t rest = (limit - lane.count) % lane.Period();
    if (rest == 0) rest = lane.Period();
    for (; rest > 0; --rest)
        lane.orbit.Step(lane.setup.cr, lane.setup.ci, b);
}

OrbitResult FinishLane(SquareLane& lane, LaneEvent event, double b, std::int32_t limit,
                       CycleCheck cycles) {
    std::int32_t count = lane.count;
    switch (event) {
    case LaneEvent::Escaped:
        break;
    case LaneEvent::Cycles:
        FinishCycle(lane, b, limit);
        count = limit;
        break;
    case LaneEvent::Stopped:
        count = RunAlone(lane.orbit, count, lane.setup, b, limit, cycles);
        break;
    case LaneEvent::NaN:
        count = RunOutNaN(lane.orbit, count, lane.setup, b, limit);
        break;
    }
    return lane.orbit.Close(count, lane.setup.cr);
}

// z^2 for the points taken from a queue, through the two-lane loop. The points come in runs of
// records; a lane whose point is done takes the next record without leaving the loop, so both
// lanes stay busy until the queue is empty. The loop stops a lane one pass short of the limit:
// only the single-point loop keeps the yy of a pass that ends by reaching the limit, and the
// closing values need it.
template <class Sink>
void IterateSquareQueue(const WorkingValues& v, PointQueueReader& queue,
                        std::span<const PlanePoint> points, CycleCheck cycles, Sink sink) {
    const double b = v.Bailout;
    const std::int32_t limit = v.IterLimit;
    const bool watch = cycles == CycleCheck::Detect;
    if (limit <= 1) {
        while (const auto i = queue.Take())
            sink(*i, IterateOne<SquareOrbit>(SetUpPoint(v, points[*i].re, points[*i].im), b, limit,
                                             watch));
        return;
    }
    constexpr std::size_t RunSize = 8;
    std::array<SquareLane, RunSize> run;
    std::array<std::size_t, RunSize> runPoint;
    // A record still running when its run was used up, moved here to go on with the next run.
    SquareLane carry;
    std::size_t carryPoint = 0;
    bool carrying = false;
    const auto finish = [&](SquareLane& lane, std::size_t point) {
        sink(point, FinishLane(lane, static_cast<LaneEvent>(lane.event), b, limit, cycles));
    };
    for (;;) {
        std::size_t size = 0;
        while (size < RunSize) {
            const auto i = queue.Take();
            if (!i) break;
            run[size].Start(SetUpPoint(v, points[*i].re, points[*i].im));
            runPoint[size++] = *i;
        }
        if (size == 0 || (size == 1 && !carrying)) {
            if (size == 1) {
                carry = run[0];
                carryPoint = runPoint[0];
                carrying = true;
            }
            break;
        }
        SquareLane* first = carrying ? &carry : &run[0];
        SquareLane* second = carrying ? &run[0] : &run[1];
        SquareLane* busy =
            SquareLaneStream(first, second, second + 1, run.data() + size, b, limit - 1, watch);
        if (carrying && busy != &carry) finish(carry, carryPoint);
        for (std::size_t k = 0; k < size; ++k)
            if (&run[k] != busy) finish(run[k], runPoint[k]);
        if (busy != &carry) {
            const std::size_t k = static_cast<std::size_t>(busy - run.data());
            carry = run[k];
            carryPoint = runPoint[k];
        }
        carrying = true;
    }
    if (carrying) {
        // The last point goes on alone from where its lane left it.
        carry.event = static_cast<std::int32_t>(LaneEvent::Stopped);
        finish(carry, carryPoint);
    }
}

// Two points in one loop: while one waits for a result, the other keeps the x87 units busy.
// Both make the same passes until either escapes, reaches a NaN or the limit; each point not
// done then goes on alone from the pass it reached.
template <class Orbit>
void IterateTwo(const PointSetup& s0, const PointSetup& s1, double bailout, std::int32_t limit,
                CycleCheck cycles, OrbitResult out[2]) {
    Orbit o0, o1;
    o0.Start(s0);
    o1.Start(s1);
    const double constants[4] = {s0.cr, s0.ci, s1.cr, s1.ci};
    const std::int32_t count =
        Orbit::PairPasses(o0, o1, constants, bailout, PairStop(limit, cycles));
    std::int32_t count0 = count, count1 = count;
    if (count < limit && !(o0.Modulus() > bailout))
        count0 = RunAlone(o0, count, s0, bailout, limit, cycles);
    if (count < limit && !(o1.Modulus() > bailout))
        count1 = RunAlone(o1, count, s1, bailout, limit, cycles);
    out[0] = o0.Close(count0);
    out[1] = o1.Close(count1);
}

} // namespace

OrbitResult IterateOrbit(const WorkingValues& values, double re, double im, CycleCheck cycles) {
    const PointSetup s = SetUpPoint(values, re, im);
    const bool detect = cycles == CycleCheck::Detect;
    switch (values.FormulaKind) {
    case 1:
        return IterateOne<CubeOrbit>(s, values.Bailout, values.IterLimit, detect);
    case 2:
        return IterateOne<FourthOrbit>(s, values.Bailout, values.IterLimit, detect);
    case 3:
        return IterateOne<EighthOrbit>(s, values.Bailout, values.IterLimit, detect);
    default:
        return IterateOne<SquareOrbit>(s, values.Bailout, values.IterLimit, detect);
    }
}

namespace {

// The points of a queue, two at a time, through the formula's pair loop; their results go to
// sink(index, orbit).
template <class Sink>
void IterateQueue(const WorkingValues& values, std::span<const PlanePoint> points,
                  PointQueue& shared, CycleCheck cycles, Sink sink) {
    PointQueueReader queue(shared);
    if (values.FormulaKind == 0 || values.FormulaKind > 3) {
        IterateSquareQueue(values, queue, points, cycles, sink);
        return;
    }
    const double b = values.Bailout;
    const std::int32_t n = values.IterLimit;
    while (const auto i = queue.Take()) {
        const auto j = queue.Take();
        if (!j) {
            sink(*i, IterateOrbit(values, points[*i].re, points[*i].im, cycles));
            return;
        }
        const PointSetup s0 = SetUpPoint(values, points[*i].re, points[*i].im);
        const PointSetup s1 = SetUpPoint(values, points[*j].re, points[*j].im);
        OrbitResult out[2];
        switch (values.FormulaKind) {
        case 1:
            IterateTwo<CubeOrbit>(s0, s1, b, n, cycles, out);
            break;
        case 2:
            IterateTwo<FourthOrbit>(s0, s1, b, n, cycles, out);
            break;
        default:
            IterateTwo<EighthOrbit>(s0, s1, b, n, cycles, out);
            break;
        }
        sink(*i, out[0]);
        sink(*j, out[1]);
    }
}

} // namespace

void IterateOrbits(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<OrbitResult> results, PointQueue& queue, CycleCheck cycles) {
    IterateQueue(values, points, queue, cycles,
                 [&](std::size_t i, const OrbitResult& orbit) { results[i] = orbit; });
}

void IterateOrbits(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<OrbitResult> results, CycleCheck cycles) {
    PointQueue queue(points.size());
    IterateOrbits(values, points, results, queue, cycles);
}

std::array<OrbitResult, 2> IterateOrbitPair(const WorkingValues& values, double re0, double im0,
                                            double re1, double im1, CycleCheck cycles) {
    const PlanePoint points[2] = {{re0, im0}, {re1, im1}};
    std::array<OrbitResult, 2> out;
    IterateOrbits(values, points, out, cycles);
    return out;
}

std::uint16_t ColorIndex(const WorkingValues& values, const OrbitResult& orbit) {
    const std::int32_t n = values.IterLimit;
    const std::int32_t l = values.ColorCount;
    const Real b = values.Bailout;
    const Real s = values.ColorByScale;
    const std::int32_t count = orbit.Count;
    const Real rr = orbit.RR, ii = orbit.II, mm = orbit.MM;

    std::int32_t r;
    if (count < n) {
        switch (values.ColorByMode) {
        case 1:
            r = Mod(Trunc((rr / b) * s), n);
            break;
        case 2:
            r = Mod(Trunc((ii / b) * s), n);
            break;
        case 3:
            r = Mod(Trunc((mm / b) * s), n);
            break;
        case 4:
            r = n;
            break;
        case 5:
            r = Mod(Trunc(count * (mm / b)), n);
            break;
        case 6:
            r = Mod(Round(count * b + mm / b), n);
            break;
        default:
            r = count;
            break;
        }
    } else if (values.ColorByMode == 4) {
        // Wrapping add: the 32-bit result of the conversion plus one, as the hardware adds.
        r = static_cast<std::int32_t>(static_cast<std::uint32_t>(Trunc(s * mm)) + 1u);
    } else {
        r = n;
    }

    std::int32_t index;
    if (r < 1) {
        index = 1;
    } else if (r <= l) {
        index = r;
    } else if (r >= n) {
        index = l;
    } else {
        switch (values.OverflowMode) {
        case 0:
            index = Mod(r, l);
            break;
        case 1:
            index = Mod(r - 6000, 10000) + 6000;
            break;
        case 3:
            index = l - 2;
            break;
        default:
            index = Div(r, Div(n, l) + 1);
            break;
        }
    }
    return static_cast<std::uint16_t>(index);
}

std::uint16_t IteratePoint(const WorkingValues& values, double re, double im, CycleCheck cycles) {
    return ColorIndex(values, IterateOrbit(values, re, im, cycles));
}

void IteratePoints(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<std::uint16_t> indexes, PointQueue& queue, CycleCheck cycles) {
    IterateQueue(values, points, queue, cycles, [&](std::size_t i, const OrbitResult& orbit) {
        indexes[i] = ColorIndex(values, orbit);
    });
}

void IteratePoints(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<std::uint16_t> indexes, CycleCheck cycles) {
    PointQueue queue(points.size());
    IteratePoints(values, points, indexes, queue, cycles);
}

std::array<std::uint16_t, 2> IteratePointPair(const WorkingValues& values, double re0, double im0,
                                              double re1, double im1, CycleCheck cycles) {
    const auto orbits = IterateOrbitPair(values, re0, im0, re1, im1, cycles);
    return {ColorIndex(values, orbits[0]), ColorIndex(values, orbits[1])};
}
