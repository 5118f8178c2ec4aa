// The pool under stress: many back-to-back batches of varying size on more threads than the
// machine has cores. A late thread that carried one batch into the next would run an item twice,
// miss one, run a finished batch's task, or leave the caller waiting (CTest's timeout then
// fails the run).
#include "core/engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// At least 16: a late waker needs threads that wait for the processor.
int SeveralTimesTheCores() {
    return std::max(16, 4 * static_cast<int>(std::thread::hardware_concurrency()));
}

TEST(WorkerPool, BackToBackBatchesRunEveryItemExactlyOnce) {
    for (int threads : {1, 2, SeveralTimesTheCores()}) {
        WorkerPool pool(threads);
        std::vector<std::atomic<int>> runs(300);
        std::atomic<int> currentBatch{-1};
        std::atomic<int> foreignRuns{0};
        constexpr int Batches = 100000;
        int badBatches = 0;
        for (int batch = 0; batch < Batches; ++batch) {
            // Sizes 0 .. 299 in an order that mixes empty, single, tiny and larger batches.
            const std::size_t count = (static_cast<std::size_t>(batch) * 7919) % runs.size();
            for (std::size_t i = 0; i < count; ++i)
                runs[i].store(0, std::memory_order_relaxed);
            currentBatch = batch;
            pool.ForEach(count, [&, batch](std::size_t i) {
                if (currentBatch.load() != batch) ++foreignRuns;
                runs[i].fetch_add(1, std::memory_order_relaxed);
            });
            currentBatch = -1;
            if (!std::all_of(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(count),
                             [](const std::atomic<int>& r) { return r.load() == 1; }))
                ++badBatches;
        }
        EXPECT_EQ(badBatches, 0) << threads << " threads";
        EXPECT_EQ(foreignRuns, 0) << threads << " threads";
    }
}

TEST(WorkerPool, ThreadCountZeroMeansOnePerHardwareThread) {
    EXPECT_EQ(WorkerPool(0).Threads(),
              static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    EXPECT_EQ(WorkerPool(3).Threads(), 3);
}

// Threads that cannot start (no room for a stack, the process limit, a failed allocation)
// leave a pool of those that did; it runs every item and ends cleanly.
TEST(WorkerPool, GoesOnWithTheThreadsThatStarted) {
    const std::vector<std::function<void()>> failures = {
        [] {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        },
        [] { throw std::bad_alloc(); },
    };
    for (std::size_t kind = 0; kind < failures.size(); ++kind)
        for (int started : {0, 1, 2, 7}) {
            int attempts = 0;
            const auto starter = [&](std::function<void()> loop) {
                if (attempts++ == started) failures[kind]();
                return std::thread(std::move(loop));
            };
            WorkerPool pool(16, starter);
            EXPECT_EQ(pool.Threads(), started + 1) << kind << ", " << started;
            EXPECT_EQ(attempts, started + 1) << "no start is tried after a failed one";
            for (int batch = 0; batch < 100; ++batch) {
                std::vector<std::atomic<int>> runs(257);
                pool.ForEach(runs.size(), [&](std::size_t i) { ++runs[i]; });
                EXPECT_TRUE(std::all_of(runs.begin(), runs.end(),
                                        [](const std::atomic<int>& r) { return r.load() == 1; }))
                    << kind << ", " << started << ", batch " << batch;
            }
        }
}

} // namespace
