// Worker threads that share out the items of one ForEach call at a time.
#include "engine/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace {

// A scan hands out many short batches, one or two per group of lines: waiting threads spin
// this long before they sleep, so that the next batch does not pay for waking a sleeping
// thread.
constexpr auto SpinTime = std::chrono::microseconds(50);

template <class Ready> bool SpinUntil(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    do {
        for (int i = 0; i < 64; ++i) {
            if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    } while (std::chrono::steady_clock::now() < until);
    return ready();
}

} // namespace

WorkerPool::WorkerPool(int threads) {
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    if (threads <= 0) threads = 1;
    for (int i = 1; i < threads; ++i)
        workers_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ++generation_;
    }
    wake_.notify_all();
    for (auto& worker : workers_)
        worker.join();
}

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (workers_.empty() || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    // Runs of an eighth of a thread's share: cheap items do not spend their time on the shared
    // counter, and uneven items still balance.
    auto batch = std::make_shared<Batch>();
    batch->task = &task;
    batch->count = count;
    batch->run = std::max<std::size_t>(1, count / (8 * (workers_.size() + 1)));
    {
        std::lock_guard lock(mutex_);
        current_ = batch;
        ++generation_;
    }
    wake_.notify_all();
    Drain(*batch);
    // Every item is taken once Drain returns; wait for those other threads still run.
    const auto allDone = [&] { return batch->finished.load() == count; };
    if (!SpinUntil(allDone)) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, allDone);
    }
    std::lock_guard lock(mutex_);
    current_.reset();
}

void WorkerPool::Drain(Batch& batch) {
    for (;;) {
        const std::size_t first = batch.next.fetch_add(batch.run);
        if (first >= batch.count) return;
        const std::size_t end = std::min(first + batch.run, batch.count);
        for (std::size_t item = first; item < end; ++item)
            (*batch.task)(item);
        if (batch.finished.fetch_add(end - first) + (end - first) == batch.count) {
            std::lock_guard lock(mutex_);
            done_.notify_all();
        }
    }
}

void WorkerPool::WorkerLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        SpinUntil([&] { return generation_.load() != seen; });
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
            if (stopping_) return;
            seen = generation_.load();
            batch = current_; // none when the batch ended before this worker woke
        }
        if (batch) Drain(*batch);
    }
}
