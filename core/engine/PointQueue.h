// Sharing out the points of a batch among threads: each index once, in short runs.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <optional>

// Hands out the indexes 0 .. size-1, each once, to any number of threads, in short runs.
class PointQueue {
public:
    explicit PointQueue(std::size_t size) : size_(size), run_(size >= 256 ? 4 : 1) {}

    // The first index of the next run, and how many follow it (0 when all are taken).
    // Sequentially consistent, so that a thread that sees every index taken also sees every
    // taker's own announcement made before it took (PointStream relies on this).
    std::size_t TakeRun(std::size_t& first) {
        first = next_.fetch_add(run_);
        return first < size_ ? std::min(run_, size_ - first) : 0;
    }
    // Whether every index has been taken (not necessarily finished).
    bool Exhausted() const { return next_.load() >= size_; }

private:
    std::atomic<std::size_t> next_{0};
    const std::size_t size_;
    const std::size_t run_; // shared counters are slow to change: take a few points at a time
};

// One thread's reader of a queue: hands out its indexes one by one.
class PointQueueReader {
public:
    explicit PointQueueReader(PointQueue& queue) : queue_(queue) {}
    std::optional<std::size_t> Take() {
        if (left_ == 0) left_ = queue_.TakeRun(next_);
        if (left_ == 0) return std::nullopt;
        --left_;
        return next_++;
    }

private:
    PointQueue& queue_;
    std::size_t next_ = 0;
    std::size_t left_ = 0;
};
