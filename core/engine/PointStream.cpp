// Batches computed in order by every thread while the producer decides the next ones.
#include "core/engine/PointStream.h"

#include "core/deep/DeepKernel.h"
#include "core/engine/WorkerPool.h"

#include <chrono>
#include <exception>
#include <utility>

namespace {

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The producer usually hands in the next batch within a fraction of a millisecond: a waiting
// thread spins about this long before it sleeps.
constexpr auto SpinTime = std::chrono::microseconds(100);

} // namespace

PointStream::Batch::Batch(std::vector<PlanePoint> batchPoints)
    : points(std::move(batchPoints)), indexes(points.size()), queue(points.size()) {}

// Every point is taken, and no thread that took one is still computing. A thread announces
// itself in `computing` before it looks at the queue, so when the queue reads exhausted every
// taker's announcement is already visible (both are sequentially consistent), and when
// `computing` then reads 0 every taker has finished and its results are visible. A thread
// that comes later finds the queue exhausted and touches nothing.
bool PointStream::Batch::Computed() const {
    return queue.Exhausted() && computing.load() == 0;
}

PointStream::PointStream(WorkerPool& pool, const WorkingValues& values, KernelChoice kernel,
                         const DeepView* deep)
    : pool_(pool), values_(values), kernel_(kernel), deep_(deep) {}

void PointStream::Run(const std::function<void()>& produce) {
    std::exception_ptr failure;
    pool_.ForEach(static_cast<std::size_t>(pool_.Threads()), [&](std::size_t part) {
        // Part 0 is handed out first, so the producer runs whatever the other parts wait for.
        if (part != 0) {
            Follow();
            return;
        }
        try {
            produce();
        } catch (...) {
            failure = std::current_exception();
        }
        for (const Batch& batch : batches_)
            while (!batch.Computed())
                if (!ProducerHelps()) Pause();
        closed_.store(true);
        Announce();
    });
    batches_.clear();
    start_.next.store(nullptr);
    last_ = producerAt_ = &start_;
    closed_.store(false);
    if (failure) std::rethrow_exception(failure);
}

std::size_t PointStream::Add(std::vector<PlanePoint> points) {
    Batch& batch = batches_.emplace_back(std::move(points));
    last_->next.store(&batch);
    last_ = &batch;
    Announce();
    return batches_.size() - 1;
}

bool PointStream::Computed(std::size_t batch) const {
    return batches_[batch].Computed();
}

std::vector<std::uint16_t> PointStream::Take(std::size_t number) {
    Batch& batch = batches_[number];
    while (!batch.Computed())
        if (!ProducerHelps()) Pause();
    batch.points = {};
    return std::move(batch.indexes);
}

void PointStream::ComputeIn(Batch& batch) {
    batch.computing.fetch_add(1);
    if (!batch.queue.Exhausted()) {
        KernelTally tally;
        if (deep_) {
            tally = IterateDeepPoints(*deep_, values_, batch.points, batch.indexes, batch.queue);
        } else if (kernel_ == KernelChoice::Plain) {
            PointQueueReader reader(batch.queue);
            while (const auto n = reader.Take()) {
                const OrbitResult orbit = IterateOrbit(values_, batch.points[*n].re,
                                                       batch.points[*n].im, CycleCheck::Off);
                batch.indexes[*n] = ColorIndex(values_, orbit);
                tally.Passes += static_cast<std::uint64_t>(orbit.Passes);
            }
        } else {
            tally = IteratePoints(values_, batch.points, batch.indexes, batch.queue);
        }
        passes_ += tally.Passes;
        proofs_ += tally.Proofs;
    }
    batch.computing.fetch_sub(1);
}

bool PointStream::ProducerHelps() {
    Batch* next = producerAt_->next.load();
    if (!next) return false;
    producerAt_ = next;
    ComputeIn(*next);
    return true;
}

void PointStream::Follow() {
    Batch* at = &start_;
    for (;;) {
        const std::uint32_t seen = news_.load();
        if (Batch* next = at->next.load()) {
            at = next;
            ComputeIn(*at);
            continue;
        }
        // The producer closes only when every batch is computed, so a batch added before
        // the close that this thread has not seen needs nothing from it.
        if (closed_.load()) return;
        const auto until = std::chrono::steady_clock::now() + SpinTime;
        while (news_.load() == seen && std::chrono::steady_clock::now() < until)
            for (int i = 0; i < 64 && news_.load() == seen; ++i)
                Pause();
        if (news_.load() != seen) continue;
        sleepers_.fetch_add(1);
        news_.wait(seen);
        sleepers_.fetch_sub(1);
    }
}

// A sleeping thread registers in sleepers_ before it checks news_ and sleeps, so either it
// sees the new value or this sees it and wakes it.
void PointStream::Announce() {
    news_.fetch_add(1);
    if (sleepers_.load() > 0) news_.notify_all();
}
