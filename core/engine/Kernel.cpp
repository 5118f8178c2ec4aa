// The iteration kernel's entry points: one point or two at a time, with or without watching for
// cycles, and the colour rules that turn an orbit into a palette index.
#include "core/engine/Kernel.h"

#include "core/engine/InsideProof.h"
#include "core/engine/IntegerMath.h"
#include "core/engine/Orbits.h"
#include "core/engine/PairLoops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

using namespace kernel;

namespace {

OrbitResult CloseOrbit(const SquareOrbit& orbit, std::int32_t count, const PointSetup& s) {
    return orbit.Close(count, s.cr);
}
template <class Orbit>
OrbitResult CloseOrbit(const Orbit& orbit, std::int32_t count, const PointSetup&) {
    return orbit.Close(count);
}

// What the loops after the pair loops watch for: nothing, exact cycles, or also proofs that
// the orbit never escapes (only for results whose closing values nobody reads).
enum class Watch { Nothing, Cycles, CyclesAndProofs };

// z^3, z^4 and z^8 share the plain two-point loop; z^2 (and any unknown power, as z^2) has
// loops of its own.
bool IsHigherPower(FormulaPower power) {
    return power == FormulaPower::Cube || power == FormulaPower::Fourth ||
           power == FormulaPower::Eighth;
}

Watch WatchFor(CycleCheck cycles, bool proofs) {
    if (cycles == CycleCheck::Off) return Watch::Nothing;
    return proofs ? Watch::CyclesAndProofs : Watch::Cycles;
}

// The passes after the pair loop (or all of them): alone, watching as told.
template <class Orbit>
RunEnd RunAlone(Orbit& orbit, std::int32_t count, const PointSetup& s, double b, std::int32_t limit,
                Watch watch) {
    switch (watch) {
    case Watch::Nothing: {
        const std::int32_t end = RunFrom(orbit, count, s, b, limit);
        return {end, end, true};
    }
    case Watch::Cycles:
        return RunDetectingCycles(orbit, count, s, b, limit);
    default:
        return RunProvingInside(orbit, count, s, b, limit);
    }
}

template <class Orbit>
OrbitResult Closed(const Orbit& orbit, const RunEnd& end, const PointSetup& s) {
    OrbitResult result = CloseOrbit(orbit, end.count, s);
    result.Passes = end.passes;
    result.Proven = end.proven;
    return result;
}

template <class Orbit>
OrbitResult IterateOne(const PointSetup& s, double bailout, std::int32_t limit, Watch watch) {
    Orbit orbit;
    orbit.Start(s);
    return Closed(orbit, RunAlone(orbit, 0, s, bailout, limit, watch), s);
}

// How many passes two points make together when cycles are watched for. The pair loop has no
// registers left to watch for cycles, so points that live longer go on alone with the watch;
// most points that escape at all escape before this.
constexpr std::int32_t PairPassesBeforeCycleWatch = 128;

std::int32_t PairStop(std::int32_t stop, Watch watch) {
    return watch != Watch::Nothing ? std::min(stop, PairPassesBeforeCycleWatch) : stop;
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
                       Watch watch) {
    RunEnd end{lane.count, lane.count, true};
    switch (event) {
    case LaneEvent::Escaped:
        break;
    case LaneEvent::Cycles:
        FinishCycle(lane, b, limit);
        end.count = limit;
        break;
    case LaneEvent::Stopped:
        end = RunAlone(lane.orbit, lane.count, lane.setup, b, limit, watch);
        break;
    case LaneEvent::NaN:
        end.count = RunOutNaN(lane.orbit, lane.count, lane.setup, b, limit);
        break;
    }
    return Closed(lane.orbit, end, lane.setup);
}

// One point through the single-point loop of its formula.
OrbitResult IterateAlone(const WorkingValues& values, const PointSetup& s, Watch watch) {
    switch (values.FormulaKind) {
    case FormulaPower::Cube:
        return IterateOne<CubeOrbit>(s, values.Bailout, values.IterLimit, watch);
    case FormulaPower::Fourth:
        return IterateOne<FourthOrbit>(s, values.Bailout, values.IterLimit, watch);
    case FormulaPower::Eighth:
        return IterateOne<EighthOrbit>(s, values.Bailout, values.IterLimit, watch);
    default:
        return IterateOne<SquareOrbit>(s, values.Bailout, values.IterLimit, watch);
    }
}

bool HoldsNaN(const PointSetup& s) {
    return std::isnan(s.x0) || std::isnan(s.y0) || std::isnan(s.cr) || std::isnan(s.ci);
}

struct TakenPoint {
    std::size_t index;
    PointSetup setup;
};

// Hands the pair loops the points of a queue with their setups. A point whose setup holds a NaN
// goes alone at once instead, its result straight to the sink: x87 arithmetic on NaNs is
// hundreds of times slower, and the single-point watch sees the NaN after the first pass, where
// the pair loops look only every few passes. In a degenerate view every point has the same NaN
// setup, and the same setup (bit for bit) has the same result, so the last one is reused.
class PointFeed {
public:
    PointFeed(const WorkingValues& v, PointQueueReader& queue, std::span<const PlanePoint> points,
              Watch watch)
        : values_(v), queue_(queue), points_(points), watch_(watch) {}

    template <class Sink> std::optional<TakenPoint> Take(Sink& sink) {
        while (const auto i = queue_.Take()) {
            const PointSetup s = SetUpPoint(values_, points_[*i].re, points_[*i].im);
            if (!HoldsNaN(s)) return TakenPoint{*i, s};
            if (lastNaN_ && std::memcmp(&lastNaN_->setup, &s, sizeof s) == 0) {
                OrbitResult again = lastNaN_->result;
                again.Passes = 0;
                sink(*i, again);
                continue;
            }
            lastNaN_ = {s, IterateAlone(values_, s, watch_)};
            sink(*i, lastNaN_->result);
        }
        return std::nullopt;
    }

private:
    struct Remembered {
        PointSetup setup;
        OrbitResult result;
    };
    const WorkingValues& values_;
    PointQueueReader& queue_;
    std::span<const PlanePoint> points_;
    Watch watch_;
    std::optional<Remembered> lastNaN_;
};

// z^2 for the points taken from a queue, through the two-lane loop, with proof attempts: the
// points run in the lanes in streams; a point that reaches its next attempt neither escaped nor
// cycled has a proof tried, and those still unproven go on in the next stream with new points
// from the queue. Each point keeps its own schedule of attempts: a lane starts its count in the
// stream so far below the common stop that it stops exactly at its own next attempt (or one
// pass short of the limit). base holds the passes made before the stream, start the lane's
// count at its beginning.
template <class Sink>
void IterateSquareQueueProving(const WorkingValues& v, PointQueueReader& queue,
                               std::span<const PlanePoint> points, Sink sink) {
    const double b = v.Bailout;
    const std::int32_t limit = v.IterLimit;
    constexpr std::size_t Size = 16;
    constexpr std::int32_t Stop = 1 << 30;
    PointFeed feed(v, queue, points, Watch::CyclesAndProofs);
    std::array<SquareLane, Size> lanes;
    std::array<std::size_t, Size> point;
    std::array<std::int32_t, Size> base, start, attempts, nextProof;
    std::size_t active = 0;
    bool more = true;
    for (;;) {
        while (more && active < Size) {
            const auto taken = feed.Take(sink);
            if (!taken) {
                more = false;
                break;
            }
            lanes[active].Start(taken->setup);
            point[active] = taken->index;
            base[active] = 0;
            // In Mandelbrot mode the setup's constant is the point's c.
            const bool settlesEarly =
                !v.JuliaMode && InMainComponents(taken->setup.cr, taken->setup.ci);
            attempts[active] = settlesEarly ? -EarlyAttempts : 0;
            nextProof[active] = PassesBeforeProof(attempts[active]);
            ++active;
        }
        if (active == 0) return;
        if (active == 1) {
            // The last point goes on alone.
            SquareLane& lane = lanes[0];
            sink(point[0],
                 Closed(lane.orbit, RunProvingInside(lane.orbit, base[0], lane.setup, b, limit),
                        lane.setup));
            return;
        }
        // Every point stops one pass short of the limit at the latest (only the single-point
        // loop keeps the yy of the pass that reaches it).
        for (std::size_t k = 0; k < active; ++k) {
            start[k] = Stop - std::min(nextProof[k], limit - 1) + base[k];
            lanes[k].count = lanes[k].savedAt = start[k];
        }
        SquareLane* busy =
            SquareLaneStream(&lanes[0], &lanes[1], &lanes[2], &lanes[0] + active, b, Stop, true);
        std::size_t kept = 0;
        for (std::size_t k = 0; k < active; ++k) {
            SquareLane& lane = lanes[k];
            lane.count += base[k] - start[k];
            lane.savedAt += base[k] - start[k];
            if (&lane != busy) {
                const auto event = static_cast<LaneEvent>(lane.event);
                if (event != LaneEvent::Stopped || lane.count >= limit - 1) {
                    sink(point[k], FinishLane(lane, event, b, limit, Watch::Cycles));
                    continue;
                }
                const RunEnd tried = TryProof(lane.orbit, lane.count, lane.setup, b, limit,
                                              LongestPeriodAt(attempts[k]));
                lane.count = tried.count;
                if (tried.known || lane.count >= limit - 1) {
                    sink(point[k], tried.known ? Closed(lane.orbit, tried, lane.setup)
                                               : FinishLane(lane, LaneEvent::Stopped, b, limit,
                                                            Watch::Cycles));
                    continue;
                }
                nextProof[k] = lane.count + PassesBeforeProof(++attempts[k]);
            }
            base[kept] = lane.count;
            attempts[kept] = attempts[k];
            nextProof[kept] = nextProof[k];
            point[kept] = point[k];
            lanes[kept] = lane;
            lanes[kept].Resume();
            ++kept;
        }
        active = kept;
    }
}

// z^2 for the points taken from a queue, through the two-lane loop. The points come in runs of
// records; a lane whose point is done takes the next record without leaving the loop, so both
// lanes stay busy until the queue is empty. The loop stops a lane one pass short of the limit:
// only the single-point loop keeps the yy of a pass that ends by reaching the limit, and the
// closing values need it.
template <class Sink>
void IterateSquareQueue(const WorkingValues& v, PointQueueReader& queue,
                        std::span<const PlanePoint> points, Watch watch, Sink sink) {
    const double b = v.Bailout;
    const std::int32_t limit = v.IterLimit;
    if (limit <= 1) {
        while (const auto i = queue.Take())
            sink(*i, IterateOne<SquareOrbit>(SetUpPoint(v, points[*i].re, points[*i].im), b, limit,
                                             watch));
        return;
    }
    if (watch == Watch::CyclesAndProofs) {
        IterateSquareQueueProving(v, queue, points, sink);
        return;
    }
    const std::int32_t stop = limit - 1;
    constexpr std::size_t RunSize = 8;
    PointFeed feed(v, queue, points, watch);
    std::array<SquareLane, RunSize> run;
    std::array<std::size_t, RunSize> runPoint;
    // A record still running when its run was used up, moved here to go on with the next run.
    SquareLane carry;
    std::size_t carryPoint = 0;
    bool carrying = false;
    const auto finish = [&](SquareLane& lane, std::size_t point) {
        sink(point, FinishLane(lane, static_cast<LaneEvent>(lane.event), b, limit, watch));
    };
    for (;;) {
        std::size_t size = 0;
        while (size < RunSize) {
            const auto taken = feed.Take(sink);
            if (!taken) break;
            run[size].Start(taken->setup);
            runPoint[size++] = taken->index;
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
        SquareLane* busy = SquareLaneStream(first, second, second + 1, run.data() + size, b, stop,
                                            watch != Watch::Nothing);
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
                Watch watch, OrbitResult out[2]) {
    Orbit o0, o1;
    o0.Start(s0);
    o1.Start(s1);
    const double constants[4] = {s0.cr, s0.ci, s1.cr, s1.ci};
    const std::int32_t count =
        Orbit::PairPasses(o0, o1, constants, bailout, PairStop(limit, watch));
    RunEnd end0{count, count, true}, end1{count, count, true};
    if (count < limit && !(o0.Modulus() > bailout))
        end0 = RunAlone(o0, count, s0, bailout, limit, watch);
    if (count < limit && !(o1.Modulus() > bailout))
        end1 = RunAlone(o1, count, s1, bailout, limit, watch);
    out[0] = Closed(o0, end0, s0);
    out[1] = Closed(o1, end1, s1);
}

} // namespace

OrbitResult IterateOrbit(const WorkingValues& values, double re, double im, CycleCheck cycles) {
    return IterateAlone(values, SetUpPoint(values, re, im), WatchFor(cycles, false));
}

namespace {

// The points of a queue, two at a time, through the formula's pair loop; their results go to
// sink(index, orbit).
template <class Sink>
void IterateQueue(const WorkingValues& values, std::span<const PlanePoint> points,
                  PointQueue& shared, Watch watch, Sink sink) {
    PointQueueReader queue(shared);
    if (!IsHigherPower(values.FormulaKind)) {
        IterateSquareQueue(values, queue, points, watch, sink);
        return;
    }
    const double b = values.Bailout;
    const std::int32_t n = values.IterLimit;
    PointFeed feed(values, queue, points, watch);
    while (const auto p0 = feed.Take(sink)) {
        const auto p1 = feed.Take(sink);
        if (!p1) {
            sink(p0->index, IterateAlone(values, p0->setup, watch));
            return;
        }
        const PointSetup& s0 = p0->setup;
        const PointSetup& s1 = p1->setup;
        OrbitResult out[2];
        switch (values.FormulaKind) {
        case FormulaPower::Cube:
            IterateTwo<CubeOrbit>(s0, s1, b, n, watch, out);
            break;
        case FormulaPower::Fourth:
            IterateTwo<FourthOrbit>(s0, s1, b, n, watch, out);
            break;
        default:
            IterateTwo<EighthOrbit>(s0, s1, b, n, watch, out);
            break;
        }
        sink(p0->index, out[0]);
        sink(p1->index, out[1]);
    }
}

} // namespace

void IterateOrbits(const WorkingValues& values, std::span<const PlanePoint> points,
                   std::span<OrbitResult> results, PointQueue& queue, CycleCheck cycles) {
    IterateQueue(values, points, queue, WatchFor(cycles, false),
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
        case ColourRule::RealSquared:
            r = Mod(Trunc((rr / b) * s), n);
            break;
        case ColourRule::ImaginarySquared:
            r = Mod(Trunc((ii / b) * s), n);
            break;
        case ColourRule::ModulusSquared:
            r = Mod(Trunc((mm / b) * s), n);
            break;
        case ColourRule::InternalModulus:
            r = n;
            break;
        case ColourRule::IterationsTimesModulus:
            r = Mod(Trunc(count * (mm / b)), n);
            break;
        case ColourRule::IterationsPlusModulus:
            r = Mod(Round(count * b + mm / b), n);
            break;
        default:
            r = count;
            break;
        }
    } else if (values.ColorByMode == ColourRule::InternalModulus) {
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
        case OverflowRule::Mod16000:
            index = Mod(r, l);
            break;
        case OverflowRule::Mod10000Plus6000:
            index = Mod(r - 6000, 10000) + 6000;
            break;
        case OverflowRule::Equals15999:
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

KernelTally IteratePoints(const WorkingValues& values, std::span<const PlanePoint> points,
                          std::span<std::uint16_t> indexes, PointQueue& queue, CycleCheck cycles) {
    // Every rule but "Internal mod" gives an inside point the interior index whatever its
    // closing values: there a proof that the orbit never escapes may end it early.
    const bool proofs = values.ColorByMode != ColourRule::InternalModulus;
    KernelTally tally;
    IterateQueue(values, points, queue, WatchFor(cycles, proofs),
                 [&](std::size_t i, const OrbitResult& orbit) {
                     indexes[i] = ColorIndex(values, orbit);
                     tally.Passes += static_cast<std::uint64_t>(orbit.Passes);
                     tally.Proofs += orbit.Proven;
                 });
    return tally;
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
