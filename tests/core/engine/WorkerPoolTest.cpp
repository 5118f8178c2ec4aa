// The pool under stress: many back-to-back batches of varying size on more threads than the
// machine has cores. A late thread that carried one batch into the next would run an item twice,
// miss one, run a finished batch's task, or leave the caller waiting (CTest's timeout then
// fails the run).
#include "engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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

} // namespace
