// The palettes: chosen entries of each rule, the fallback for unknown names, and the table bounds.
#include "core/engine/Palette.h"

#include "core/engine/EngineLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace {

// A value no palette writes: every palette colour has a zero top byte.
constexpr Color Unwritten = 0xA5000000;

// A table laid out like the drawing's: ColorCount + 100 entries, all marked unwritten.
std::vector<Color> BuildTable(std::string_view name, std::int32_t colorCount,
                              Color fill = Unwritten) {
    std::vector<Color> table(static_cast<std::size_t>(colorCount) + PaletteSpareEntries, fill);
    MakePalette(name, colorCount, table);
    return table;
}

struct EntryCase {
    std::string_view palette;
    std::int32_t colorCount;
    std::int32_t entry;
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
};

void ExpectEntries(const std::vector<EntryCase>& cases) {
    for (const auto& c : cases) {
        const Color color = BuildTable(c.palette, c.colorCount)[c.entry];
        SCOPED_TRACE(std::string(c.palette) + ", L = " + std::to_string(c.colorCount) + ", entry " +
                     std::to_string(c.entry));
        EXPECT_EQ(RedOf(color), c.red);
        EXPECT_EQ(GreenOf(color), c.green);
        EXPECT_EQ(BlueOf(color), c.blue);
        EXPECT_EQ(color >> 24, 0u);
    }
}

TEST(Palette, BandedPalettesRampAndHoldTheLastBandAtFull) {
    ExpectEntries({
        // Six bands of 8; Round of the ramp, the last band runs two entries long and clamps.
        {"Standard", 50, 1, 32, 0, 64},
        {"Standard", 50, 8, 255, 0, 0},
        {"Standard", 50, 16, 255, 255, 0},
        {"Standard", 50, 24, 0, 64, 0},
        {"Standard", 50, 40, 0, 255, 255},
        {"Standard", 50, 48, 255, 0, 255},
        {"Standard", 50, 49, 255, 0, 255},
        {"Standard", 50, 50, 0, 0, 0},
        // Trunc, not Round: 15.9375 gives 15.
        {"Smoothness", 50, 1, 0, 15, 240},
        {"Smoothness", 50, 49, 255, 255, 255},
        // Trunc(127.5) = 127, then halved.
        {"Sunset", 50, 6, 63, 0, 128},
        {"Sunset", 50, 12, 128, 0, 0},
        {"Sunset", 50, 30, 255, 127, 0},
        {"Sunset", 50, 49, 255, 255, 127},
        {"Sunset", 50, 50, 0, 0, 0},
        {"Plasma", 50, 4, 126, 126, 63},
        {"Plasma", 50, 12, 255, 255, 191},
        {"Plasma", 50, 16, 0, 0, 0},
        {"Plasma", 50, 20, 0, 63, 126},
        {"Plasma", 50, 28, 63, 191, 255},
        {"Plasma", 50, 36, 0, 126, 0},
        {"Plasma", 50, 49, 255, 255, 255},
        // Powers of the ramp: 79^4 / 2^24 and 47^3 / 2^16 and 255^2 / 256.
        {"Laser", 50, 5, 0, 2, 2},
        {"Laser", 50, 19, 0, 2, 0},
        {"Laser", 50, 49, 254, 254, 0},
        {"Laser", 50, 50, 255, 255, 64},
    });
}

TEST(Palette, LaserRoundsItsCubeHalfToEven) {
    // Bands of 255 entries, so entry 255 + j of band 1 has the ramp value j.
    ExpectEntries({
        {"Laser", 766, 255 + 32, 0, 0, 0},  // 32^3 / 65536 = 0.5 -> 0
        {"Laser", 766, 255 + 96, 0, 14, 0}, // 96^3 / 65536 = 13.5 -> 14
        {"Laser", 766, 255 + 33, 0, 1, 0},  // 0.548... -> 1
    });
}

TEST(Palette, CyclicPalettesRepeatWhereTheirPeriodsSay) {
    ExpectEntries({
        {"Leaps", 100, 63, 66, 0, 0},
        {"Leaps", 100, 64, 255, 255, 0},
        {"Leaps", 400, 383, 66, 0, 66},
        {"Leaps", 400, 384, 255, 0, 0},
        {"Rainbow", 100, 0, 255, 0, 0},
        {"Rainbow", 100, 20, 132, 211, 44},
        {"Rainbow", 100, 90, 235, 20, 60},
        // Quarters of 4 entries; f = 0.5 puts 31.5 onto 32, so 63 - 32 = 31 on the way down.
        {"Amber", 50, 2, 96, 90, 32},
        {"Amber", 50, 14, 96, 90, 31},
        {"Amber", 50, 48, 0, 0, 0},
        {"Amber", 50, 49, 48, 45, 16},
        {"Amber", 50, 50, 0, 0, 0},
        {"Night Lights", 50, 0, 240, 220, 255},
        {"Night Lights", 50, 16, 240, 220, 255},
        {"Night Lights", 50, 32, 240, 220, 255},
        {"Night Lights", 50, 48, 240, 220, 255},
        {"Night Lights", 50, 40, 255, 0, 0},
        {"Night Lights", 50, 1, 0, 0, 126},
        {"Night Lights", 50, 50, 200, 200, 216},
        {"Night Lights", 300, 56, 255, 128, 0},
        {"Night Lights", 300, 80, 240, 220, 255},
        {"Night Lights", 300, 112, 240, 220, 255},
        {"Night Lights", 300, 280, 255, 0, 0},
        {"Night Lights", 300, 299, 0, 0, 1},
    });
}

TEST(Palette, LinearAndCurvedRampsAlongTheTable) {
    ExpectEntries({
        {"Binary", 50, 0, 255, 255, 255},
        {"Binary", 50, 49, 255, 255, 255},
        {"Binary", 50, 50, 0, 0, 0},
        {"Grey and Pink", 50, 1, 33, 33, 33},
        {"Grey and Pink", 50, 48, 255, 252, 252},
        {"Grey and Pink", 50, 49, 159, 159, 159},
        {"Black'n'White", 50, 0, 255, 255, 255},
        {"Black'n'White", 50, 1, 250, 250, 250},
        {"Black'n'White", 50, 49, 6, 6, 6},
        {"B'n'W (high gamma)", 50, 1, 255, 255, 255},
        {"B'n'W (high gamma)", 50, 25, 181, 181, 181},
        {"B'n'W (high gamma)", 50, 49, 9, 9, 9},
        {"B'n'W (low gamma)", 50, 1, 247, 247, 247},
        {"B'n'W (low gamma)", 50, 25, 75, 75, 75},
        {"B'n'W (low gamma)", 50, 49, 1, 1, 1},
        {"Watercolour", 50, 1, 250, 255, 250},
        {"Watercolour", 50, 48, 255, 6, 6},
        {"Watercolour", 50, 49, 0, 255, 0},
        // Trunc((1 / 50) x 255 x 65336) = 333213 as a colour value.
        {"All Colors", 50, 1, 157, 21, 5},
        {"Raw Values", 16000, 16000, 128, 62, 0},
        {"Raw Values", 20, 20, 20, 0, 0},
    });
}

TEST(Palette, LogarithmicPalettesCycleOnALogScale) {
    ExpectEntries({
        {"Deep Sea", 50, 0, 0, 0, 64},
        {"Deep Sea", 50, 1, 0, 62, 119},
        {"Deep Sea", 50, 6, 0, 255, 217},
        {"Deep Sea", 50, 7, 0, 8, 74},
        {"Deep Sea", 50, 49, 0, 0, 64}, // n = 512, a whole second cycle
        {"Logarithmic Leaps", 50, 0, 255, 255, 64},
    });
}

// The last entry's Ln(L) x f lies within rounding distance of 192: below it when 192 / Ln(L)
// was rounded down to a double (e = 191), above it when rounded up (e = 192). Only an extended
// product keeps that difference; in double it comes out as exactly 192 every time.
TEST(Palette, LogarithmicLeapsLastEntryFollowsTheDoubleRoundingOfItsFactor) {
    ExpectEntries({
        {"Logarithmic Leaps", 50, 49, 135, 4, 4},
        {"Logarithmic Leaps", 1000, 999, 135, 4, 4},
        {"Logarithmic Leaps", 16000, 15999, 255, 255, 64},
    });
}

// Amber's f and Night Lights' f are stored as doubles. 5 / 6 rounds up as a double, so
// f x 63 = 52.5 lands above the half (53, where the exact half would go to 52); 128 / 24 rounds
// down, so 3 x f falls just short of 16 (blue 128 - 15, not 128 - 16).
TEST(Palette, FactorsStoredAsDoublesKeepTheirRounding) {
    ExpectEntries({
        {"Amber", 73, 5, 160, 150, 53},
        {"Amber", 73, 11, 245, 243, 223},
        {"Night Lights", 24, 3, 0, 0, 113},
        {"Night Lights", 24, 6, 0, 0, 97},
    });
}

TEST(Palette, NamesAreListedInTheirDefinedOrderAndAllKnown) {
    const std::array<std::string_view, 19> expected = {
        "Standard",
        "Binary",
        "Smoothness",
        "Deep Sea",
        "Leaps",
        "Grey and Pink",
        "Logarithmic Leaps",
        "Sunset",
        "Black'n'White",
        "B'n'W (high gamma)",
        "B'n'W (low gamma)",
        "Rainbow",
        "All Colors",
        "Plasma",
        "Laser",
        "Watercolour",
        "Amber",
        "Night Lights",
        "Raw Values",
    };
    EXPECT_EQ(PaletteNames(), expected);
    for (const auto name : PaletteNames()) {
        std::vector<Color> table(120);
        EXPECT_TRUE(MakePalette(name, 20, table)) << name;
    }
}

TEST(Palette, UnknownNameBuildsStandardAndReportsIt) {
    const auto standard = BuildTable("Standard", 50);
    for (const std::string_view name :
         {"standard", "Deep sea", "RAINBOW", "Standard ", "", "Gray"}) {
        std::vector<Color> table(150, Unwritten);
        EXPECT_FALSE(MakePalette(name, 50, table)) << name;
        EXPECT_EQ(table, standard) << name;
    }
}

// Every palette writes exactly entries 0..L, whatever the table held before, for the smallest
// and the largest table.
TEST(Palette, EveryPaletteFillsExactlyItsEntries) {
    for (const std::int32_t colorCount : {20, 16000}) {
        for (const auto name : PaletteNames()) {
            SCOPED_TRACE(std::string(name) + ", L = " + std::to_string(colorCount));
            const auto table = BuildTable(name, colorCount);
            for (std::int32_t i = 0; i <= colorCount; ++i)
                ASSERT_EQ(table[i] >> 24, 0u) << "entry " << i << " not written";
            for (std::size_t i = colorCount + 1; i < table.size(); ++i)
                ASSERT_EQ(table[i], Unwritten) << "entry " << i << " above L touched";

            // Nothing of the old content leaks in.
            const auto other = BuildTable(name, colorCount, 0x5A5A5A5A);
            EXPECT_TRUE(std::equal(table.begin(), table.begin() + colorCount + 1, other.begin()));
        }
    }
}

// The table may be exactly L + 1 entries long.
TEST(Palette, FillsATableOfExactlyLPlusOneEntries) {
    for (const auto name : PaletteNames()) {
        std::vector<Color> storage(20 + 1 + 2, Unwritten);
        const std::span<Color> table(storage.data() + 1, 20 + 1);
        MakePalette(name, 20, table);
        EXPECT_EQ(storage.front(), Unwritten) << name;
        EXPECT_EQ(storage.back(), Unwritten) << name;
        EXPECT_EQ(table.back() >> 24, 0u) << name;
    }
}

} // namespace
