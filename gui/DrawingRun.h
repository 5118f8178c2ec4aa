// One drawing's scan, driven from the event loop a unit at a time: a zero-interval timer runs
// the next unit, the check that follows it and the progress updates, and the run state of the
// record being drawn says when to wait (Paused) or leave (Stopped). Returning to the event loop
// between units is what lets every command run during a drawing.
#pragma once

#include "core/engine/Scanner.h"
#include "core/engine/WorkerPool.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

class FractalDocument;

class DrawingRun : public QObject {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    // Draws the document's picture; the run state of its current fractal, as it is at each
    // check, says when to wait or leave.
    explicit DrawingRun(FractalDocument& document, QObject* parent = nullptr);
    ~DrawingRun() override;

    // Starts scanning the document's picture with its prepared working values and colour
    // table, which must stay as they are until the run ends. The first progress update is due
    // one tick interval from now.
    void start(Refinement refinement);
    // No more units: the scan is dropped where it stands, without a signal.
    void leave();
    // True while a scan is under way (also while it waits in a paused progress update).
    bool isRunning() const { return scan_ != nullptr; }
    // True while a progress update waits for the run state to leave "Paused".
    bool isWaitingWhilePaused() const { return waitingWhilePaused_; }
    // The run state has left "Paused": a progress update waiting for it goes on at once.
    void wakeUp();

signals:
    // A progress update with this progress value: the window refreshes the status bar and the
    // picture. While the run state is "Paused" the run then waits before its next unit.
    void progressUpdate(int value);
    // The last pass is done and its checks are handled; the scan has been left.
    void finished();

private:
    enum class Step { Unit, AfterCheck, Finish };

    void runStep();
    void runUnit();
    void afterCheck();
    void progress(int value);
    bool tickDue() const;
    bool runStateIs(std::uint8_t state) const;

    FractalDocument& document_;
    // One pool for the whole program: every drawing computes on all cores.
    WorkerPool pool_;
    std::unique_ptr<Scanner> scan_;
    double tickInterval_ = 0.0; // days between progress updates; 0 is "Background"
    QTimer timer_;
    Step nextStep_ = Step::Unit;
    ScanReport lastReport_;
    Clock::time_point lastTick_;
    bool waitingWhilePaused_ = false;
    int unitItems_;
};
