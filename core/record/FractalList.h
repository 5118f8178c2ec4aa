// The history of stored fractals: 1000 slots, entry 0 the starting record, stored fractals in
// 1..999, wrapping from 999 back to 1. A slot, once filled, stays filled until the program ends.
#pragma once

#include "core/record/FractalRecord.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class FractalList {
public:
    static constexpr int SlotCount = 1000;

    bool Filled(int index) const { return slots_.at(index) != nullptr; }
    // The record of a filled slot.
    FractalRecord& operator[](int index) { return *slots_.at(index); }
    const FractalRecord& operator[](int index) const { return *slots_.at(index); }

    // Gives an empty slot its record block; false when the memory cannot be had (the slot then
    // stays empty).
    bool Allocate(int index);

    // What a list file keeps: the stored entries oldest first, the newest being last (entry 0,
    // the default values, never). Before the list has wrapped these are 1 to last; after it,
    // the older entries past last come first.
    std::vector<FractalRecord> StoredEntries(int last) const;

    // The index a store moves to after current: current + 1, and 1 after 999.
    static int NextIndex(int current) { return current + 1 >= SlotCount ? 1 : current + 1; }

    // "Mand001", "Julia042", "Mand137": the stem, then the index with at least three digits.
    static std::string GeneratedName(bool julia, int index);

    // Makes Allocate fail from now on (to exercise the out-of-memory path in tests).
    void SimulateAllocationFailure(bool fail) { failAllocation_ = fail; }

private:
    std::array<std::unique_ptr<FractalRecord>, SlotCount> slots_;
    bool failAllocation_ = false;
};
