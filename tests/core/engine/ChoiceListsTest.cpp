// The lists' tables: every item chooses a rule of its own, and any other text the default.
#include "engine/ChoiceLists.h"

#include "engine/Palette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every item's text maps back to the item's own rule; no two items share a text or a rule.
template <class Choices, class RuleOf, class Lookup>
void ExpectEachItemHasItsOwnRule(const Choices& choices, RuleOf ruleOf, Lookup lookup) {
    std::set<std::string_view> texts;
    std::set<decltype(ruleOf(choices[0]))> rules;
    for (const auto& choice : choices) {
        EXPECT_TRUE(texts.insert(choice.Text).second) << choice.Text;
        EXPECT_TRUE(rules.insert(ruleOf(choice)).second) << choice.Text;
        EXPECT_EQ(lookup(choice.Text), ruleOf(choice)) << choice.Text;
    }
}

TEST(ChoiceLists, EveryItemMapsToItsOwnRule) {
    ExpectEachItemHasItsOwnRule(
        OptimisationChoices, [](const auto& c) { return c.Rule; }, RefinementForText);
    ExpectEachItemHasItsOwnRule(
        PriorityChoices, [](const auto& c) { return c.TickInterval; }, TickIntervalForPriority);
    ExpectEachItemHasItsOwnRule(
        ColourRuleChoices, [](const auto& c) { return c.Rule; }, ColourRuleForText);
    ExpectEachItemHasItsOwnRule(
        OverflowRuleChoices, [](const auto& c) { return c.Rule; }, OverflowRuleForText);
    ExpectEachItemHasItsOwnRule(
        FormulaChoices, [](const auto& c) { return std::pair(c.Kind, c.SquareC); },
        [](std::string_view text) {
            const FormulaChoice& f = FormulaForText(text);
            return std::pair(f.Kind, f.SquareC);
        });
}

// The rules the kernel and the scan know: all of them reachable, none beyond.
TEST(ChoiceLists, RulesCoverTheKernel) {
    std::set<int> colourRules, overflowRules;
    for (const auto& c : ColourRuleChoices)
        colourRules.insert(c.Rule);
    for (const auto& c : OverflowRuleChoices)
        overflowRules.insert(c.Rule);
    EXPECT_EQ(colourRules, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(overflowRules, (std::set<int>{0, 1, 2, 3}));
    std::set<std::pair<int, bool>> formulas;
    for (const auto& f : FormulaChoices)
        formulas.insert({f.Kind, f.SquareC});
    EXPECT_EQ(formulas.size(), std::size_t{8});
    EXPECT_EQ(PriorityChoices[4].TickInterval, 0.0); // "Background"
    EXPECT_EQ(PriorityChoices[0].TickInterval, 0.00004);
    EXPECT_EQ(PriorityChoices[2].TickInterval, 0.000005);
    EXPECT_EQ(PriorityChoices[3].TickInterval, 0.000003);
}

TEST(ChoiceLists, OtherTextsChooseTheDefault) {
    for (const std::string_view text : {"", "turbo", "Normal ", "Divide by 7", "high", "?"}) {
        EXPECT_EQ(RefinementForText(text), Refinement::Normal) << text;
        EXPECT_EQ(TickIntervalForPriority(text), 0.00001) << text;
        EXPECT_EQ(ColourRuleForText(text), 0) << text;
        EXPECT_EQ(OverflowRuleForText(text), 2) << text;
        EXPECT_EQ(FormulaForText(text).Kind, 0) << text;
        EXPECT_FALSE(FormulaForText(text).SquareC) << text;
    }
}

// Every palette name makes a palette of its own.
TEST(ChoiceLists, EveryPaletteIsItsOwn) {
    std::set<std::vector<Color>> tables;
    for (const std::string_view name : PaletteNames()) {
        std::vector<Color> table(301);
        EXPECT_TRUE(MakePalette(name, 300, table)) << name;
        EXPECT_TRUE(tables.insert(table).second) << name;
    }
}

} // namespace
