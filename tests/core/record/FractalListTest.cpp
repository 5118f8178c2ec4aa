// The fractal list's slots, wrap-around and generated names.
#include "core/record/FractalList.h"

#include <gtest/gtest.h>

namespace {

TEST(FractalList, GeneratedNamesHaveAtLeastThreeDigits) {
    // The flag picks the prefix, Julia when true and Mand when false, and the index is padded with
    // zeros to three digits.
    EXPECT_EQ(FractalList::GeneratedName(false, 1), "Mand001");
    EXPECT_EQ(FractalList::GeneratedName(false, 9), "Mand009");
    EXPECT_EQ(FractalList::GeneratedName(false, 10), "Mand010");
    EXPECT_EQ(FractalList::GeneratedName(false, 99), "Mand099");
    EXPECT_EQ(FractalList::GeneratedName(false, 100), "Mand100");
    EXPECT_EQ(FractalList::GeneratedName(true, 42), "Julia042");
    EXPECT_EQ(FractalList::GeneratedName(true, 999), "Julia999");
}

TEST(FractalList, StoringWrapsFrom999ToOne) {
    // Stepping from 999 goes back to 1, so slots 1 to 999 cycle and slot 0 is only reached before
    // the first step.
    EXPECT_EQ(FractalList::NextIndex(0), 1);
    EXPECT_EQ(FractalList::NextIndex(998), 999);
    EXPECT_EQ(FractalList::NextIndex(999), 1);
}

TEST(FractalList, SlotsStayFilledAndAllocationCanFail) {
    FractalList list;
    EXPECT_FALSE(list.Filled(5));
    ASSERT_TRUE(list.Allocate(5));
    list[5].Name = "kept";
    // Allocate on a filled slot succeeds without replacing its record.
    EXPECT_TRUE(list.Allocate(5)); // a filled slot keeps its record
    EXPECT_EQ(list[5].Name.Get(), "kept");
    // Once failure is simulated, allocating an empty slot fails and leaves it empty; slots already
    // filled stay as they were.
    list.SimulateAllocationFailure(true);
    EXPECT_FALSE(list.Allocate(6));
    EXPECT_FALSE(list.Filled(6));
    EXPECT_TRUE(list.Filled(5));
}

TEST(FractalList, StoredEntriesAreOneToLastInOrder) {
    FractalList list;
    for (int i = 0; i <= 4; ++i) {
        ASSERT_TRUE(list.Allocate(i));
        list[i].Name = "entry " + std::to_string(i);
    }
    // Slots 0 to 4 are filled, yet StoredEntries(3) returns slots 1 to 3 only: slot 0 is never
    // listed.
    const auto entries = list.StoredEntries(3);
    ASSERT_EQ(entries.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(entries[i].Name.Get(), "entry " + std::to_string(i + 1));
    EXPECT_TRUE(list.StoredEntries(0).empty());
}

// 1200 stores: 999 slots, then 1 to 201 again. The list keeps the 999 newest, oldest first.
TEST(FractalList, AfterWrappingStoredEntriesAreEveryKeptEntryOldestFirst) {
    FractalList list;
    // Slot 0 is filled too, but the listings below leave it out.
    ASSERT_TRUE(list.Allocate(0));
    int current = 0;
    for (int store = 1; store <= 1200; ++store) {
        current = FractalList::NextIndex(current);
        ASSERT_TRUE(list.Allocate(current));
        list[current].Name = "store " + std::to_string(store);
    }
    // The first 999 stores fill slots 1 to 999; stores 1000 to 1200 then overwrite slots 1 to 201,
    // ending at slot 1200-999 = 201.
    ASSERT_EQ(current, 201);
    // Slots after the current one come first: slot 202 holds store 202, up to slot 999. Slots 1 to
    // 201 follow with stores 1000 to 1200, so entry i is store 202+i.
    const auto entries = list.StoredEntries(current);
    ASSERT_EQ(entries.size(), 999u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].Name.Get(), "store " + std::to_string(202 + i)) << i;
    // Exactly at the last slot, nothing has wrapped past the current entry.
    EXPECT_EQ(list.StoredEntries(999).front().Name.Get(), "store 1000");
}

} // namespace
