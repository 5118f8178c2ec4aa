// The speed test's loop on a thread of its own: the window stays responsive and a drawing goes
// on meanwhile. The result comes back on the window's thread.
#pragma once

#include "core/engine/IterationSpeed.h"
#include "core/engine/WorkingValues.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

class SpeedTestRun : public QObject {
    Q_OBJECT

public:
    explicit SpeedTestRun(QObject* parent = nullptr);
    // A test still running is cut short (within one kernel call) and its result dropped.
    ~SpeedTestRun() override;

    // Runs the loop for the given time with the test's own working values; finished() follows.
    // Does nothing while a test is running.
    void start(const WorkingValues& values, double seconds);
    bool isRunning() const { return thread_ != nullptr; }

signals:
    void finished(const SpeedTestResult& result);

private:
    void deliver(const SpeedTestResult& result);

    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};
