// The scan of one drawing, one unit per timer event.
#include "gui/DrawingRun.h"

#include "core/engine/EngineLimits.h"
#include "core/engine/UnitSizing.h"
#include "core/record/RunState.h"
#include "gui/document/FractalDocument.h"

namespace {

// While a progress update waits for Continue, the run looks at the run state this often.
constexpr int PausedPollMilliseconds = 20;

} // namespace

DrawingRun::DrawingRun(FractalDocument& document, QObject* parent)
    : QObject(parent), document_(document), pool_(0), unitItems_(FirstUnitItems) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &DrawingRun::runStep);
}

DrawingRun::~DrawingRun() {
    leave();
}

void DrawingRun::start(Refinement refinement) {
    const EngineState& engine = document_.engine;
    scan_ = std::make_unique<Scanner>(document_.ImageBitmap, engine.Values, engine.View,
                                      document_.PaletteTable, refinement, pool_);
    tickInterval_ = engine.TickInterval;
    nextStep_ = Step::Unit;
    lastReport_ = {};
    waitingWhilePaused_ = false;
    lastTick_ = Clock::now();
    timer_.setInterval(0);
    timer_.start();
}

void DrawingRun::leave() {
    timer_.stop();
    scan_.reset();
    waitingWhilePaused_ = false;
    nextStep_ = Step::Unit;
}

void DrawingRun::wakeUp() {
    if (waitingWhilePaused_) timer_.setInterval(0);
}

bool DrawingRun::runStateIs(std::uint8_t state) const {
    return document_.CurrentFractal.RunState == state;
}

bool DrawingRun::tickDue() const {
    const auto interval = std::chrono::duration<double>(tickInterval_ * SecondsPerDay);
    return Clock::now() > lastTick_ + std::chrono::duration_cast<Clock::duration>(interval);
}

void DrawingRun::progress(int value) {
    emit progressUpdate(value);
    // Paused: the run waits here, scheduling no units, until the state changes.
    if (scan_ && runStateIs(ToByte(RunStateCode::Paused))) {
        waitingWhilePaused_ = true;
        timer_.setInterval(PausedPollMilliseconds);
        return;
    }
    lastTick_ = Clock::now();
}

void DrawingRun::runStep() {
    if (!scan_) {
        timer_.stop();
        return;
    }
    if (waitingWhilePaused_) {
        if (runStateIs(ToByte(RunStateCode::Paused))) return;
        // The progress update that waited ends here.
        waitingWhilePaused_ = false;
        timer_.setInterval(0);
        lastTick_ = Clock::now();
    }
    switch (nextStep_) {
    case Step::Unit:
        runUnit();
        break;
    case Step::AfterCheck:
        afterCheck();
        break;
    case Step::Finish:
        leave();
        emit finished();
        break;
    }
}

void DrawingRun::runUnit() {
    // At "Background" priority the refinement yields, and looks for Stop, before every point
    // or block.
    const bool background = tickInterval_ == 0.0 && !scan_->InPreview();
    if (background && runStateIs(ToByte(RunStateCode::Stopped))) {
        leave();
        return;
    }
    const int items = background ? 1 : unitItems_;
    const auto begin = Clock::now();
    lastReport_ = scan_->Advance(items);
    if (!background) {
        const bool fullUnit = !lastReport_.Check && !lastReport_.Finished;
        unitItems_ = NextUnitItems(unitItems_, Clock::now() - begin, fullUnit);
    }

    if (lastReport_.Check) {
        if (tickDue()) progress(lastReport_.CheckValue);
        nextStep_ = Step::AfterCheck; // once the event loop has handled the messages
    } else if (lastReport_.Finished) {
        nextStep_ = Step::Finish;
    }
}

// After a check's messages have been handled: leave on "Stopped", then the update that follows
// the preview, then the end of the drawing.
void DrawingRun::afterCheck() {
    if (runStateIs(ToByte(RunStateCode::Stopped))) {
        leave();
        return;
    }
    nextStep_ = lastReport_.Finished ? Step::Finish : Step::Unit;
    if (lastReport_.ForcedTick) progress(lastReport_.ForcedTickValue);
}
