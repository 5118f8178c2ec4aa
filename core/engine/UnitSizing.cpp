// The unit-size rule of the window's scan.
#include "core/engine/UnitSizing.h"

#include <algorithm>

// Only a full unit that took under half the target, 10 ms, doubles; 8 items become 16, never past
// MaxUnitItems.
int NextUnitItems(int items, std::chrono::nanoseconds spent, bool fullUnit) {
    if (fullUnit && spent < UnitTarget / 2) return std::min(items * 2, MaxUnitItems);
    if (spent > UnitTarget * 2) {
        // Scaled to the target: 100 items that took 100 ms become 100 * 20/100 = 20, and never
        // fewer than one.
        const double share =
            std::chrono::duration<double>(UnitTarget) / std::chrono::duration<double>(spent);
        return std::max(1, static_cast<int>(items * share));
    }
    return items;
}
