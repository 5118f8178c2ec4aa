// Start's preparation of a drawing: what it hands to the scan, and what it reports instead.
#include "core/engine/DrawingPreparation.h"

#include "core/Messages.h"
#include "core/engine/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The defaults are ready to draw. A test edits texts or imageMemory before Run, and the memory
// callback ignores both sizes and returns imageMemory, so the memory failure needs no real
// allocation.
struct Preparation {
    ParameterTexts texts = TextsFromRecord(StartingRecord(""));
    FractalRecord record = StartingRecord("");
    EngineState state;
    bool imageMemory = true;

    DrawingPreparation Run() {
        return PrepareDrawing(texts, record, state, [this](int, int) { return imageMemory; });
    }
};

TEST(DrawingPreparation, ReadyDrawingHasPaletteViewAndRefinement) {
    // Each row pairs a palette name and an optimisation text with the refinement the scan should
    // receive for it.
    for (const auto& [palette, optimisation, refinement] :
         {std::tuple{"Deep Sea", "None", Refinement::None},
          {"Standard", "Normal", Refinement::Normal},
          {"Sunset", "Turbo", Refinement::Turbo}}) {
        Preparation p;
        p.texts.Colors = palette;
        p.texts.Optimization = optimisation;
        p.texts.Iterations = "300";
        p.texts.Width = "64";
        p.texts.Height = "48";
        const DrawingPreparation drawing = p.Run();
        ASSERT_TRUE(drawing.Ready) << drawing.Message;
        EXPECT_TRUE(drawing.Message.empty());
        EXPECT_TRUE(drawing.Warning.empty());
        EXPECT_EQ(drawing.ScanRefinement, refinement) << optimisation;

        // The palette the name makes, and white past its end.
        ASSERT_EQ(drawing.Palette.size(), std::size_t{400});
        // The expected table is built the way the drawing's must be: 400 white entries, then 300
        // colours from MakePalette. Entries past the colours stay white, which the check on index
        // 399 relies on.
        std::vector<Color> expected(400, White);
        ASSERT_TRUE(MakePalette(palette, 300, expected));
        EXPECT_EQ(drawing.Palette, expected) << palette;
        EXPECT_EQ(drawing.Palette[399], White);

        // The view is mapped: the progress total is known.
        EXPECT_EQ(p.state.View.ImageWidth, 64);
        EXPECT_EQ(p.state.View.ImageHeight, 48);
        EXPECT_GT(p.state.ProgressTotal, 0);
    }
}

TEST(DrawingPreparation, UnknownPaletteWarnsAndDrawsStandard) {
    Preparation p;
    // An unknown name still leaves the drawing Ready, with a warning and the Standard palette. The
    // record keeps the text as typed.
    p.texts.Colors = "sunset"; // names match with their letter case
    const DrawingPreparation drawing = p.Run();
    ASSERT_TRUE(drawing.Ready);
    EXPECT_EQ(drawing.Warning, UnknownPaletteMessage);
    std::vector<Color> standard(drawing.Palette.size(), White);
    MakePalette("Standard", p.state.Values.ColorCount, standard);
    EXPECT_EQ(drawing.Palette, standard);
    EXPECT_EQ(p.record.Colors.Get(), "sunset");
}

// A failed check stops before the palette and the view: nothing is handed to the scan.
TEST(DrawingPreparation, FailedIntakeGivesItsMessageAndNoPalette) {
    struct Case {
        // The member pointer lets one loop set whichever text each case names, through
        // p.texts.*c.field.
        std::string ParameterTexts::*field;
        const char* text;
        bool imageMemory;
        IntakeStatus status;
        const char* message;
    };
    const Case cases[] = {
        {&ParameterTexts::Magnification, "12a", true, IntakeStatus::BadNumber,
         "Error in Magnitude field.\rDigit number 3"},
        {&ParameterTexts::Iterations, "100.5", true, IntakeStatus::NotAnInteger,
         "'100.5' is not a valid integer value"},
        {&ParameterTexts::Width, "640", false, IntakeStatus::NoImageMemory, nullptr},
    };
    for (const Case& c : cases) {
        Preparation p;
        p.texts.*c.field = c.text;
        p.imageMemory = c.imageMemory;
        const DrawingPreparation drawing = p.Run();
        EXPECT_FALSE(drawing.Ready) << c.text;
        EXPECT_EQ(drawing.Intake.Status, c.status) << c.text;
        EXPECT_EQ(drawing.Message, drawing.Intake.Message) << c.text;
        if (c.message) {
            EXPECT_EQ(drawing.Message, c.message);
        }
        EXPECT_FALSE(drawing.Message.empty());
        EXPECT_TRUE(drawing.Palette.empty());
        // A progress total still at 0 shows the view was never mapped after the failed check.
        EXPECT_EQ(p.state.ProgressTotal, 0) << c.text;
    }
}

} // namespace
