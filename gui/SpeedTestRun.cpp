// The speed test's loop on a worker thread.
#include "gui/SpeedTestRun.h"

#include <QThread>

#include <chrono>
#include <limits>

SpeedTestRun::SpeedTestRun(QObject* parent) : QObject(parent) {}

SpeedTestRun::~SpeedTestRun() {
    if (!thread_) return;
    cancelled_->store(true);
    thread_->wait();
    delete thread_;
}

void SpeedTestRun::start(const WorkingValues& values, double seconds) {
    if (thread_) return;
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = QThread::create([this, values, seconds, cancelled = cancelled_] {
        using Clock = std::chrono::steady_clock;
        // A cancelled test sees a clock that has run out, so its loop ends after the call
        // under way.
        const auto now = [&cancelled] {
            if (cancelled->load(std::memory_order_relaxed))
                return std::numeric_limits<double>::infinity();
            return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        };
        const SpeedTestResult result = RunSpeedTest(values, seconds, now);
        if (cancelled->load()) return;
        QMetaObject::invokeMethod(
            this, [this, result] { deliver(result); }, Qt::QueuedConnection);
    });
    thread_->start();
}

void SpeedTestRun::deliver(const SpeedTestResult& result) {
    thread_->wait(); // the thread has nothing left to do but end
    delete thread_;
    thread_ = nullptr;
    emit finished(result);
}
