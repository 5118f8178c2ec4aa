// How much work the window's next unit of a scan gets: units that finish well inside the
// target grow, units that take far longer shrink, so that a unit keeps the window responsive.
#pragma once

#include <chrono>

inline constexpr std::chrono::milliseconds UnitTarget{20};
inline constexpr int MaxUnitItems = 4096;
inline constexpr int FirstUnitItems = 8;

// The item count for the next unit after a unit of items items took spent. Only a full unit
// (one that did all its items, ending before its row or column did) tells that more would
// still be quick; any unit that took more than twice the target is scaled down to it.
int NextUnitItems(int items, std::chrono::nanoseconds spent, bool fullUnit);
