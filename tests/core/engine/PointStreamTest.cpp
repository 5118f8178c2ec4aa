// The stream: batches handed in by the producer while the other threads compute earlier ones
// come back whole, with the kernel's colours, whatever the thread count and the order in which
// the producer takes them.
#include "core/engine/PointStream.h"

#include "core/engine/Kernel.h"
#include "core/engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

WorkingValues Values() {
    return WithDerivedValues({.IterLimit = 3000, .Bailout = 4.0});
}

// Batch n: n * 37 % 300 points (some empty, some of one point) across the cardioid's edge,
// where inside points (long, often proven) and escaping ones mix.
std::vector<PlanePoint> BatchPoints(int n) {
    std::vector<PlanePoint> points(static_cast<std::size_t>(n * 37 % 300));
    for (std::size_t k = 0; k < points.size(); ++k)
        points[k] = {-0.8 + 0.55 * static_cast<double>(k % 17) / 17.0,
                     0.02 * static_cast<double>(n) + 0.013 * static_cast<double>(k / 17)};
    return points;
}

TEST(PointStream, BatchesComeBackWithTheKernelsColoursWhateverTheThreadsAndTheOrder) {
    const WorkingValues values = Values();
    constexpr int Batches = 40;
    for (int threads : {1, 2, 3, 8})
        for (KernelChoice kernel : {KernelChoice::Fast, KernelChoice::Plain}) {
            WorkerPool pool(threads);
            PointStream stream(pool, values, kernel);
            std::vector<std::vector<std::uint16_t>> results(Batches);
            stream.Run([&] {
                // Three batches ahead, taken out of order now and then, as the scanner does.
                for (int n = 0; n < Batches; ++n) {
                    EXPECT_EQ(stream.Add(BatchPoints(n)), static_cast<std::size_t>(n));
                    if (n >= 3) results[n - 3] = stream.Take(static_cast<std::size_t>(n - 3));
                }
                for (int n = Batches - 1; n >= Batches - 3; --n)
                    results[n] = stream.Take(static_cast<std::size_t>(n));
                EXPECT_TRUE(stream.Computed(0));
            });
            int wrong = 0;
            for (int n = 0; n < Batches; ++n) {
                const std::vector<PlanePoint> points = BatchPoints(n);
                ASSERT_EQ(results[n].size(), points.size()) << "batch " << n;
                for (std::size_t k = 0; k < points.size(); ++k)
                    wrong += results[n][k] != IteratePoint(values, points[k].re, points[k].im);
            }
            EXPECT_EQ(wrong, 0) << threads << " threads, kernel " << static_cast<int>(kernel);
            EXPECT_GT(stream.Tally().Passes, 0u);
            if (kernel == KernelChoice::Fast) {
                EXPECT_GT(stream.Tally().Proofs, 0u);
            } else {
                EXPECT_EQ(stream.Tally().Proofs, 0u); // the plain loop proves nothing
            }
        }
}

TEST(PointStream, AFailingProducerLeavesNothingRunningAndTheNextRunStartsAfresh) {
    const WorkingValues values = Values();
    WorkerPool pool(3);
    PointStream stream(pool, values, KernelChoice::Fast);
    EXPECT_THROW(stream.Run([&] {
        for (int n = 1; n < 6; ++n)
            stream.Add(BatchPoints(n));
        throw std::runtime_error("out of memory, say");
    }),
                 std::runtime_error);
    const std::uint64_t passes = stream.Tally().Passes;
    EXPECT_GT(passes, 0u); // the batches handed in were still computed
    std::vector<std::uint16_t> indexes;
    stream.Run([&] {
        EXPECT_EQ(stream.Add(BatchPoints(7)), 0u);
        indexes = stream.Take(0);
    });
    const std::vector<PlanePoint> points = BatchPoints(7);
    ASSERT_EQ(indexes.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k)
        EXPECT_EQ(indexes[k], IteratePoint(values, points[k].re, points[k].im));
    EXPECT_GT(stream.Tally().Passes, passes);
    stream.Run([] {}); // nothing handed in
}

} // namespace
