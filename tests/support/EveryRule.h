// Every value of the kernel's rule types, for tests that try them all.
#pragma once

#include "core/engine/WorkingValues.h"

#include <array>
#include <string>

inline constexpr std::array<ColourRule, 7> EveryColourRule{
    ColourRule::Iterations,
    ColourRule::RealSquared,
    ColourRule::ImaginarySquared,
    ColourRule::ModulusSquared,
    ColourRule::InternalModulus,
    ColourRule::IterationsTimesModulus,
    ColourRule::IterationsPlusModulus,
};

inline constexpr std::array<OverflowRule, 4> EveryOverflowRule{
    OverflowRule::Mod16000,
    OverflowRule::Mod10000Plus6000,
    OverflowRule::DivideBy,
    OverflowRule::Equals15999,
};

inline constexpr std::array<FormulaPower, 4> EveryFormulaPower{
    FormulaPower::Square,
    FormulaPower::Cube,
    FormulaPower::Fourth,
    FormulaPower::Eighth,
};

// For failure messages: the rule's number.
template <class Rule> std::string NumberOf(Rule rule) {
    return std::to_string(static_cast<int>(rule));
}
