// A list text to its rule, through the list's table.
#include "core/engine/ChoiceLists.h"

namespace {

// The item whose text is exactly text, or the table's fallback item.
template <class Choice, std::size_t N>
const Choice& Find(const std::array<Choice, N>& choices, std::string_view text,
                   std::size_t fallback) {
    for (const Choice& choice : choices)
        if (choice.Text == text) return choice;
    return choices[fallback];
}

} // namespace

Refinement RefinementForText(std::string_view optimization) {
    return Find(OptimisationChoices, optimization, 1).Rule;
}

double TickIntervalForPriority(std::string_view priority) {
    return Find(PriorityChoices, priority, 1).TickInterval;
}

ColourRule ColourRuleForText(std::string_view text) {
    return Find(ColourRuleChoices, text, 0).Rule;
}

OverflowRule OverflowRuleForText(std::string_view text) {
    return Find(OverflowRuleChoices, text, 2).Rule;
}

const FormulaChoice& FormulaForText(std::string_view text) {
    return Find(FormulaChoices, text, 0);
}
