// Worker threads that share out the items of one ForEach call at a time.
#include "engine/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace {

// A scan hands out many short batches, one or two per column: waiting threads spin this long
// before they sleep, so that the next batch does not pay for waking a sleeping thread.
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
    if (count == 0) return;
    if (workers_.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Drain(task, count);
    // Wait until every item is done and no worker still holds this batch, so that none can
    // carry it over into the next one.
    const auto allDone = [&] { return finished_ == count && draining_ == 0; };
    if (!SpinUntil(allDone)) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, allDone);
    }
    std::lock_guard lock(mutex_);
    task_ = nullptr;
}

void WorkerPool::Drain(const std::function<void(std::size_t)>& task, std::size_t count) {
    // Items go out in small runs: a run per thread-switch of the shared counter keeps cheap items
    // from spending their time on it, and runs of an eighth of a thread's share still balance
    // uneven items.
    const std::size_t run = std::max<std::size_t>(1, count / (8 * (workers_.size() + 1)));
    for (;;) {
        const std::size_t first = next_.fetch_add(run);
        if (first >= count) return;
        const std::size_t end = std::min(first + run, count);
        for (std::size_t item = first; item < end; ++item)
            task(item);
        if (finished_.fetch_add(end - first) + (end - first) == count) {
            std::lock_guard lock(mutex_);
            done_.notify_all();
        }
    }
}

void WorkerPool::WorkerLoop() {
    std::size_t seen = 0;
    for (;;) {
        SpinUntil([&] { return generation_ != seen; });
        const std::function<void(std::size_t)>* task;
        std::size_t count;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            if (task_ == nullptr) continue; // the batch ended before this worker woke
            task = task_;
            count = count_;
            ++draining_;
        }
        Drain(*task, count);
        {
            std::lock_guard lock(mutex_);
            --draining_;
        }
        done_.notify_all();
    }
}
