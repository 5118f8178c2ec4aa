// The unit-size rule: grow quick full units, shrink slow ones, keep the rest.
#include "core/engine/UnitSizing.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(UnitSizing, NextUnitItems) {
    struct Case {
        int items;
        std::chrono::nanoseconds spent;
        bool fullUnit;
        int next;
    };
    const Case cases[] = {
        {8, 1ms, true, 16},                          // quick and full: doubles
        {3000, 1ms, true, 4096},                     // but never past the ceiling
        {4096, 1ms, true, 4096}, {8, 1ms, false, 8}, // quick but cut short by its row: says nothing
        {8, 9999us, true, 16},                       // just under half the target
        {8, 10ms, true, 8},                          // half the target: kept
        {8, 40ms, true, 8},                          // twice the target: kept
        {100, 80ms, true, 25},                       // four times the target: a quarter
        {100, 80ms, false, 25},                      // slow units shrink whether full or not
        {100, 3s, false, 1},                         // never below one item
        {1, 10s, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextUnitItems(c.items, c.spent, c.fullUnit), c.next)
            << c.items << " items in " << c.spent.count() << " ns, full " << c.fullUnit;
}
