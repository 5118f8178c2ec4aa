// A small pool of worker threads that share out independent work items. The calling thread
// works too, so a pool of one thread runs everything inline.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // threads: how many threads compute, the caller included; 0 means one per hardware thread.
    explicit WorkerPool(int threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs task(i) for every i in [0, count), spread over the threads, and returns when all
    // are done. Items are handed out in short runs as threads become free, so uneven items
    // balance themselves.
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& task);

private:
    void WorkerLoop();
    void Drain(const std::function<void(std::size_t)>& task, std::size_t count);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // The current batch; written under mutex_ while no worker is draining.
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> generation_{0};
    std::atomic<int> draining_{0}; // workers inside Drain
    bool stopping_ = false;
    std::atomic<std::size_t> next_{0};     // next item to hand out
    std::atomic<std::size_t> finished_{0}; // items done
};
