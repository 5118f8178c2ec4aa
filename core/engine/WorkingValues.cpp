// What the working values derive from the ones Start reads from the texts.
#include "core/engine/WorkingValues.h"

#include "core/engine/EngineLimits.h"

#include <algorithm>

std::int32_t ColorCountFor(std::int32_t iterLimit) {
    return std::min(iterLimit, LargestColorCount);
}

double ColorByScaleFor(std::int32_t iterLimit, double bailout) {
    return static_cast<double>(static_cast<long double>(iterLimit) / bailout);
}

WorkingValues WithDerivedValues(WorkingValues values) {
    values.ColorCount = ColorCountFor(values.IterLimit);
    values.ColorByScale = ColorByScaleFor(values.IterLimit, values.Bailout);
    return values;
}
