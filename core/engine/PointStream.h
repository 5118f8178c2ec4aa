// Batches of points that every thread of a pool computes in the order they were handed in,
// while one thread, the producer, goes on deciding what to compute next: the other threads
// never wait for the producer's decisions as long as it keeps a batch or two ahead.
#pragma once

#include "core/engine/Kernel.h"
#include "core/engine/PointQueue.h"
#include "core/engine/WorkingValues.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class DeepView;
class WorkerPool;

// The kernel a scan calls: Fast computes points two at a time and stops orbits that cycle;
// Plain makes one single-point call with every pass per point (for measuring the difference).
// Both give the same colours.
enum class KernelChoice { Fast, Plain };

class PointStream {
public:
    // The pool and the values (and the deep view, when given) must outlive the stream. With a
    // deep view the points are offsets from its centre, computed on the deep path.
    PointStream(WorkerPool& pool, const WorkingValues& values, KernelChoice kernel,
                const DeepView* deep = nullptr);
    PointStream(const PointStream&) = delete;
    PointStream& operator=(const PointStream&) = delete;

    // Runs produce on one thread of the pool while the others compute the batches it hands
    // in, and returns once produce has returned and every batch is computed. An exception
    // thrown by produce comes out of Run once the other threads have stopped.
    void Run(const std::function<void()>& produce);

    // The following are for produce only; batch numbers count from 0 in every Run.
    // Hands in a batch of points and returns its number.
    std::size_t Add(std::vector<PlanePoint> points);
    // Whether batch `batch` is wholly computed.
    bool Computed(std::size_t batch) const;
    // Waits until batch `batch` is computed, computing points of it or of later batches
    // meanwhile, and hands over the points' palette indexes (in the points' order).
    std::vector<std::uint16_t> Take(std::size_t batch);

    // The kernel's passes and proofs, added up over every Run.
    KernelTally Tally() const { return {passes_.load(), proofs_.load()}; }

private:
    struct Batch {
        explicit Batch(std::vector<PlanePoint> batchPoints);
        std::vector<PlanePoint> points;
        std::vector<std::uint16_t> indexes;
        PointQueue queue;
        std::atomic<int> computing{0}; // threads inside the kernel with this batch
        std::atomic<Batch*> next{nullptr};
        bool Computed() const;
    };

    // One thread's turn on a batch: computes points of it until every point is taken.
    void ComputeIn(Batch& batch);
    // Moves the producer on to the next batch and computes there; false when there is none.
    bool ProducerHelps();
    // The other threads: every batch in turn, until the producer is done.
    void Follow();
    void Announce();

    WorkerPool& pool_;
    const WorkingValues& values_;
    const KernelChoice kernel_;
    const DeepView* const deep_;

    // The batches of the current Run. The other threads reach them only through the chain of
    // `next` pointers from start_, never through the deque, which only the producer changes
    // (and whose growth moves no batch).
    std::deque<Batch> batches_;
    Batch start_{{}};
    Batch* last_ = &start_;       // the batch a new one follows
    Batch* producerAt_ = &start_; // the last batch the producer computed in
    std::atomic<bool> closed_{false};
    std::atomic<std::uint32_t> news_{0}; // changes with every batch and when the Run closes
    std::atomic<int> sleepers_{0};       // threads waiting on news_

    std::atomic<std::uint64_t> passes_{0}, proofs_{0};
};
