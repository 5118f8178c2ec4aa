// Worker threads that share out the items of one ForEach call at a time.
#include "core/engine/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>
#include <utility>

#include <sys/mman.h>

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

// Address space mapped without memory behind it (it costs nothing but counts against a limit),
// unmapped when it goes out of scope. Nothing when even that cannot be had.
class AddressSpaceReserve {
public:
    static constexpr std::size_t Size = std::size_t{32} << 20;
    AddressSpaceReserve()
        : address_(::mmap(nullptr, Size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1,
                          0)) {}
    AddressSpaceReserve(const AddressSpaceReserve&) = delete;
    AddressSpaceReserve& operator=(const AddressSpaceReserve&) = delete;
    ~AddressSpaceReserve() {
        if (address_ != MAP_FAILED) ::munmap(address_, Size);
    }

private:
    void* address_;
};

} // namespace

WorkerPool::WorkerPool(int threads)
    : WorkerPool(threads, [](std::function<void()> loop) { return std::thread(std::move(loop)); }) {
}

WorkerPool::WorkerPool(int threads, const ThreadStarter& startThread) {
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    if (threads <= 0) threads = 1;
    StartWorkers(threads, startThread);
}

void WorkerPool::StartWorkers(int threads, const ThreadStarter& startThread) {
    // Under a limit on the address space, threads would be started until their stacks had
    // taken all of it, leaving nothing for the work they are to do: a reserve is held while
    // they start and given back after.
    const AddressSpaceReserve reserve;
    // A thread that fails to start (its stack does not fit the address space, the process
    // limit is reached, an allocation fails) ends the starting: the threads already running
    // share the work. An exception let out of here would leave them running with no one to
    // stop them.
    try {
        workers_.reserve(static_cast<std::size_t>(threads - 1));
        for (int i = 1; i < threads; ++i) {
            std::thread worker = startThread([this] { WorkerLoop(); });
            workers_.push_back(std::move(worker)); // cannot reallocate: reserved
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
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
