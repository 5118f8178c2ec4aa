// The list of stored fractals.
#include "core/record/FractalList.h"

#include <new>

bool FractalList::Allocate(int index) {
    if (slots_.at(index)) return true;
    if (failAllocation_) return false;
    slots_[index].reset(new (std::nothrow) FractalRecord());
    return slots_[index] != nullptr;
}

std::string FractalList::GeneratedName(bool julia, int index) {
    std::string digits = std::to_string(index);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return (julia ? "Julia" : "Mand") + digits;
}

std::vector<FractalRecord> FractalList::StoredEntries(int last) const {
    std::vector<FractalRecord> entries;
    // Slots fill in order from 1, so the last slot is filled only once the list has wrapped:
    // the entries after last are then the oldest.
    if (last >= 1 && Filled(SlotCount - 1))
        for (int i = last + 1; i < SlotCount; ++i)
            entries.push_back((*this)[i]);
    for (int i = 1; i <= last; ++i)
        entries.push_back((*this)[i]);
    return entries;
}
