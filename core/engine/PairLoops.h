// The two-point loops written for the x87 directly: two orbits make their passes together, so
// that while one waits for a result the other keeps the floating-point units busy.
#pragma once

#include "core/engine/Orbits.h"

namespace kernel {

// One of the two lanes of the z^2 loop: the point it iterates, its orbit, its pass count and
// its cycle watch (the state saved at the start of the current window and the window's size).
// The assembly addresses these fields by the offsets checked in PairLoops.cpp.
struct SquareLane {
    SquareOrbit orbit;
    long double savedX = 0.0L, savedP = 0.0L;
    std::int32_t count = 0;
    std::int32_t window = 1;        // checks per window
    std::int32_t checksLeft = 1;    // checks left in the current window
    std::int32_t windowsAtSize = 0; // windows of the current size so far
    std::int32_t savedAt = 0;       // the pass count of the saved state
    std::int32_t event = -1;        // what ended the point: a LaneEvent, or -1 while it runs
    PointSetup setup{};

    // Starts the lane on a point: pass 0, its state saved for the watch.
    void Start(const PointSetup& s) {
        setup = s;
        orbit.Start(s);
        savedX = orbit.bigX;
        savedP = orbit.p;
        count = savedAt = 0;
        window = checksLeft = 1;
        windowsAtSize = 0;
        event = -1;
    }
    // Passes between the saved state and the state of a check that found it again.
    std::int32_t Period() const { return count - savedAt; }
    // Makes the lane ready to go on in another stream, from pass 0 of its own count: the watch
    // saves the current state and keeps its window size.
    void Resume() {
        savedX = orbit.bigX;
        savedP = orbit.p;
        count = savedAt = 0;
        checksLeft = window;
        event = -1;
    }
};

enum class LaneEvent {
    Escaped = 0, // its last pass escaped (its yy is kept)
    Cycles = 1,  // its state after its last pass repeats the saved one, Period() passes earlier
    Stopped = 2, // it made pass `stop`
    NaN = 3,     // its state holds a NaN (seen by the cycle watch), so it never escapes
};

// Runs passes of z^2 on two lanes, starting with the records l0 and l1; each lane counts its
// own passes, from the count in its record. When a lane's point is done (it escaped, repeats a
// state when watching, or made pass `stop`; when watching, also when its state holds a NaN), its
// record gets the state, the count and the event, and the lane takes the next record of [next,
// end). When a lane finds none left, the loop ends: the other lane's record, still running, gets
// its state and count and is returned. The records of [next, end) must be started, and every
// running count below stop; records are consecutive.
SquareLane* SquareLaneStream(SquareLane* l0, SquareLane* l1, SquareLane* next, SquareLane* end,
                             double bailout, std::int32_t stop, bool watchCycles);

} // namespace kernel
