// The items of every drop-down list of parameters and the rule each one chooses, in the order
// the lists show them. The window fills its lists from these tables and Start maps a text to
// its rule through them, so an item and its rule cannot drift apart. Texts match exactly,
// letter case included; a text that is no item chooses the list's fixed default.
#pragma once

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
    std::uint8_t Rule;
};
inline constexpr std::array<ColourRuleChoice, 7> ColourRuleChoices{{
    {"Iteractions", 0},
    {"Real^2", 1},
    {"Imaginary^2", 2},
    {"R.^2+I.^2 (mod)", 3},
    {"Iteractions*mod", 5},
    {"Iteractions+mod", 6},
    {"Internal mod", 4},
}};
// Any other text chooses "Iteractions".
std::uint8_t ColourRuleForText(std::string_view text);

// The colour index of an orbit past 16000 iterations (OverflowMode). The window renames the
// third item "Divide by N" for the divisor of its iteration limit.
struct OverflowRuleChoice {
    std::string_view Text;
    std::uint8_t Rule;
};
inline constexpr std::array<OverflowRuleChoice, 4> OverflowRuleChoices{{
    {"Mod 10000 + 6000", 1},
    {"Mod 16000", 0},
    {"Div x", 2},
    {"=15999", 3},
}};
// Any other text, "Divide by N" among them, chooses "Div x".
std::uint8_t OverflowRuleForText(std::string_view text);

// The iteration formula (FormulaKind, SquareC).
struct FormulaChoice {
    std::string_view Text;
    std::uint8_t Kind;
    bool SquareC;
};
inline constexpr std::array<FormulaChoice, 8> FormulaChoices{{
    {"Z<-Z^2+C(Normal)", 0, false},
    {"Z<-Z^3+C", 1, false},
    {"Z<-Z^4+C", 2, false},
    {"Z<-Z^8+C", 3, false},
    {"Z<-Z^2+C^2", 0, true},
    {"Z<-Z^3+C^2", 1, true},
    {"Z<-Z^4+C^2", 2, true},
    {"Z<-Z^8+C^2", 3, true},
}};
// Any other text chooses z^2 + c.
const FormulaChoice& FormulaForText(std::string_view text);

// The palettes are listed by PaletteNames() (engine/Palette.h); the window shows them sorted.
