// The items of every drop-down list of parameters and the rule each one chooses, in the order
// the lists show them. The window fills its lists from these tables and Start maps a text to
// its rule through them, so an item and its rule cannot drift apart. Texts match exactly,
// letter case included; a text that is no item chooses the list's fixed default.
#pragma once

#include "core/engine/WorkingValues.h"

#include <array>
#include <cstdint>
#include <string_view>

enum class Refinement { None, Normal, Turbo };

struct OptimisationChoice {
    std::string_view Text;
    Refinement Rule;
};
inline constexpr std::array<OptimisationChoice, 3> OptimisationChoices{{
    {"None", Refinement::None},
    {"Normal", Refinement::Normal},
    {"Turbo", Refinement::Turbo},
}};
// Any other text chooses Normal.
Refinement RefinementForText(std::string_view optimization);

struct PriorityChoice {
    std::string_view Text;
    double TickInterval; // days between progress updates; 0 yields before every point
};
inline constexpr std::array<PriorityChoice, 5> PriorityChoices{{
    {"Very High", 0.00004},
    {"High", 0.00001},
    {"Medium", 0.000005},
    {"Low", 0.000003},
    {"Background", 0.0},
}};
// Any other text has High's interval.
double TickIntervalForPriority(std::string_view priority);

// The colour index of an orbit (ColorByMode).
struct ColourRuleChoice {
    std::string_view Text;
    ColourRule Rule;
};
inline constexpr std::array<ColourRuleChoice, 7> ColourRuleChoices{{
    {"Iteractions", ColourRule::Iterations},
    {"Real^2", ColourRule::RealSquared},
    {"Imaginary^2", ColourRule::ImaginarySquared},
    {"R.^2+I.^2 (mod)", ColourRule::ModulusSquared},
    {"Iteractions*mod", ColourRule::IterationsTimesModulus},
    {"Iteractions+mod", ColourRule::IterationsPlusModulus},
    {"Internal mod", ColourRule::InternalModulus},
}};
// Any other text chooses "Iteractions".
ColourRule ColourRuleForText(std::string_view text);

// The colour index of an orbit past 16000 iterations (OverflowMode). The window renames the
// third item "Divide by N" for the divisor of its iteration limit.
struct OverflowRuleChoice {
    std::string_view Text;
    OverflowRule Rule;
};
inline constexpr std::array<OverflowRuleChoice, 4> OverflowRuleChoices{{
    {"Mod 10000 + 6000", OverflowRule::Mod10000Plus6000},
    {"Mod 16000", OverflowRule::Mod16000},
    {"Div x", OverflowRule::DivideBy},
    {"=15999", OverflowRule::Equals15999},
}};
// Any other text, "Divide by N" among them, chooses "Div x".
OverflowRule OverflowRuleForText(std::string_view text);

// The iteration formula (FormulaKind, SquareC).
struct FormulaChoice {
    std::string_view Text;
    FormulaPower Kind;
    bool SquareC;
};
inline constexpr std::array<FormulaChoice, 8> FormulaChoices{{
    {"Z<-Z^2+C(Normal)", FormulaPower::Square, false},
    {"Z<-Z^3+C", FormulaPower::Cube, false},
    {"Z<-Z^4+C", FormulaPower::Fourth, false},
    {"Z<-Z^8+C", FormulaPower::Eighth, false},
    {"Z<-Z^2+C^2", FormulaPower::Square, true},
    {"Z<-Z^3+C^2", FormulaPower::Cube, true},
    {"Z<-Z^4+C^2", FormulaPower::Fourth, true},
    {"Z<-Z^8+C^2", FormulaPower::Eighth, true},
}};
// Any other text chooses z^2 + c.
const FormulaChoice& FormulaForText(std::string_view text);

// The palettes are listed by PaletteNames() (engine/Palette.h); the window shows them sorted.
