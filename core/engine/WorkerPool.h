// A small pool of worker threads that share out independent work items. The calling thread
// works too, so a pool of one thread runs everything inline. Threads that cannot be started
// (no memory for their stacks, a process limit) are done without: the pool works with those
// that did start, down to the caller alone.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // Starts one worker thread running the given loop; throws when the thread cannot start.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    // threads: how many threads compute, the caller included; 0 means one per hardware thread.
    // Threads() tells how many did start.
    explicit WorkerPool(int threads = 0);
    // As above, with the workers started by startThread (tests make it fail).
    WorkerPool(int threads, const ThreadStarter& startThread);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs task(i) for every i in [0, count), spread over the threads, and returns when all
    // are done. Items are handed out in short runs as threads become free, so uneven items
    // balance themselves.
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& task);

private:
    // One ForEach call. Every batch has counters of its own, and a worker reaches a batch only
    // through the shared pointer it took while the batch was current: a worker that wakes
    // late holds an old batch whose items are all taken, so it can neither run an item twice,
    // nor take an item of a newer batch, nor call a task that no longer exists.
    struct Batch {
        const std::function<void(std::size_t)>* task;
        std::size_t count;
        std::size_t run;                      // items taken at a time
        std::atomic<std::size_t> next{0};     // next item to hand out
        std::atomic<std::size_t> finished{0}; // items done
    };

    void StartWorkers(int threads, const ThreadStarter& startThread);
    void WorkerLoop();
    void Drain(Batch& batch);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::shared_ptr<Batch> current_;           // under mutex_; none between batches
    std::atomic<std::uint64_t> generation_{0}; // changed under mutex_ for every batch and to stop
    bool stopping_ = false;                    // under mutex_
};
