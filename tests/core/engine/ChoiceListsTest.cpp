// The lists' tables: every item chooses a rule of its own, and any other text the default.
#include "core/engine/ChoiceLists.h"

#include "core/engine/Palette.h"

#include "tests/support/EveryRule.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every item's text maps back to the item's own rule; no two items share a text or a rule.
template <class Choices, class RuleOf, class Lookup>
void ExpectEachItemHasItsOwnRule(const Choices& choices, RuleOf ruleOf, Lookup lookup) {
    // A set's insert reports false in its second member when the element is already there, so a
    // repeated text or a repeated rule fails here, and the message names the item that repeated
    // it.
    std::set<std::string_view> texts;
    // The element type is whatever ruleOf returns: a rule, a tick interval or a (kind, SquareC)
    // pair. choices[0] sits inside decltype and is never evaluated, so this line reads no element.
    std::set<decltype(ruleOf(choices[0]))> rules;
    for (const auto& choice : choices) {
        EXPECT_TRUE(texts.insert(choice.Text).second) << choice.Text;
        EXPECT_TRUE(rules.insert(ruleOf(choice)).second) << choice.Text;
        EXPECT_EQ(lookup(choice.Text), ruleOf(choice)) << choice.Text;
    }
}

// Each list is checked with the field that holds its rule and the lookup that should give that
// rule back from the item's own text.
TEST(ChoiceLists, EveryItemMapsToItsOwnRule) {
    ExpectEachItemHasItsOwnRule(
        OptimisationChoices, [](const auto& c) { return c.Rule; }, RefinementForText);
    ExpectEachItemHasItsOwnRule(
        PriorityChoices, [](const auto& c) { return c.TickInterval; }, TickIntervalForPriority);
    ExpectEachItemHasItsOwnRule(
        ColourRuleChoices, [](const auto& c) { return c.Rule; }, ColourRuleForText);
    ExpectEachItemHasItsOwnRule(
        OverflowRuleChoices, [](const auto& c) { return c.Rule; }, OverflowRuleForText);
    // A formula item is told apart by its power and its SquareC flag together. Both sides
    // therefore build the same pair, the lookup side from the FormulaChoice that FormulaForText
    // returns.
    ExpectEachItemHasItsOwnRule(
        FormulaChoices, [](const auto& c) { return std::pair(c.Kind, c.SquareC); },
        [](std::string_view text) {
            const FormulaChoice& f = FormulaForText(text);
            return std::pair(f.Kind, f.SquareC);
        });
}

// The rules the kernel and the scan know: all of them reachable, none beyond.
TEST(ChoiceLists, RulesCoverTheKernel) {
    std::set<ColourRule> colourRules;
    std::set<OverflowRule> overflowRules;
    for (const auto& c : ColourRuleChoices)
        colourRules.insert(c.Rule);
    for (const auto& c : OverflowRuleChoices)
        overflowRules.insert(c.Rule);
    // Sets compare equal only when the lists reach every rule in the shared tables and no rule
    // outside them, whatever order or repeats the lists hold.
    EXPECT_EQ(colourRules, std::set(EveryColourRule.begin(), EveryColourRule.end()));
    EXPECT_EQ(overflowRules, std::set(EveryOverflowRule.begin(), EveryOverflowRule.end()));
    std::set<std::pair<FormulaPower, bool>> formulas;
    for (const auto& f : FormulaChoices)
        formulas.insert({f.Kind, f.SquareC});
    // The count of distinct pairs is eight because the test below expects four powers, each with
    // and without the squared constant.
    EXPECT_EQ(formulas.size(), std::size_t{8});
    // Tick intervals are pinned by position in the list, and the Background item at index 4
    // carries 0.
    EXPECT_EQ(PriorityChoices[4].TickInterval, 0.0); // "Background"
    EXPECT_EQ(PriorityChoices[0].TickInterval, 0.00004);
    EXPECT_EQ(PriorityChoices[2].TickInterval, 0.000005);
    EXPECT_EQ(PriorityChoices[3].TickInterval, 0.000003);
}

// The rule each list text must choose, as the program has always read them.
TEST(ChoiceLists, TextsChooseTheirRules) {
    // Texts are matched exactly, spelling included. Rules are compared as ints, which pins the
    // enum numbers to 0 through 6 in list order.
    const std::pair<std::string_view, int> colourRules[] = {
        {"Iteractions", 0},  {"Real^2", 1},          {"Imaginary^2", 2},     {"R.^2+I.^2 (mod)", 3},
        {"Internal mod", 4}, {"Iteractions*mod", 5}, {"Iteractions+mod", 6},
    };
    for (const auto& [text, rule] : colourRules)
        EXPECT_EQ(static_cast<int>(ColourRuleForText(text)), rule) << text;
    const std::pair<std::string_view, int> overflowRules[] = {
        {"Mod 16000", 0}, {"Mod 10000 + 6000", 1}, {"Div x", 2}, {"=15999", 3}};
    for (const auto& [text, rule] : overflowRules)
        EXPECT_EQ(static_cast<int>(OverflowRuleForText(text)), rule) << text;
    struct FormulaRow {
        std::string_view text;
        int kind;
        bool squareC;
    };
    // Kinds 0 to 3 stand for the powers 2, 3, 4 and 8 as the texts read. Each power appears once
    // without and once with the squared constant.
    const FormulaRow formulas[] = {
        {"Z<-Z^2+C(Normal)", 0, false}, {"Z<-Z^3+C", 1, false},  {"Z<-Z^4+C", 2, false},
        {"Z<-Z^8+C", 3, false},         {"Z<-Z^2+C^2", 0, true}, {"Z<-Z^3+C^2", 1, true},
        {"Z<-Z^4+C^2", 2, true},        {"Z<-Z^8+C^2", 3, true},
    };
    for (const FormulaRow& row : formulas) {
        EXPECT_EQ(static_cast<int>(FormulaForText(row.text).Kind), row.kind) << row.text;
        EXPECT_EQ(FormulaForText(row.text).SquareC, row.squareC) << row.text;
    }
}

TEST(ChoiceLists, OtherTextsChooseTheDefault) {
    // The texts include the empty text and near misses, such as a trailing space. Each of them
    // must fall back to Normal, a 0.00001 tick, Iterations, DivideBy, and the plain square.
    for (const std::string_view text : {"", "turbo", "Normal ", "Divide by 7", "high", "?"}) {
        EXPECT_EQ(RefinementForText(text), Refinement::Normal) << text;
        EXPECT_EQ(TickIntervalForPriority(text), 0.00001) << text;
        EXPECT_EQ(ColourRuleForText(text), ColourRule::Iterations) << text;
        EXPECT_EQ(OverflowRuleForText(text), OverflowRule::DivideBy) << text;
        EXPECT_EQ(FormulaForText(text).Kind, FormulaPower::Square) << text;
        EXPECT_FALSE(FormulaForText(text).SquareC) << text;
    }
}

// Every palette name makes a palette of its own.
TEST(ChoiceLists, EveryPaletteIsItsOwn) {
    std::set<std::vector<Color>> tables;
    for (const std::string_view name : PaletteNames()) {
        // The table holds 301 entries for a 300-colour palette. Equal tables from two names would
        // make the later insert fail.
        std::vector<Color> table(301);
        EXPECT_TRUE(MakePalette(name, 300, table)) << name;
        EXPECT_TRUE(tables.insert(table).second) << name;
    }
}

} // namespace
