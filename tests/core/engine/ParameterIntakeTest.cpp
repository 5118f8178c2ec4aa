// The Start command's intake: range handling, messages, mappings and the view.
#include "core/engine/ParameterIntake.h"

#include "core/engine/ChoiceLists.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// The texts the window shows for the starting record.
ParameterTexts DefaultTexts() {
    // Built from the starting record with an empty argument, so each test changes only the fields
    // it is about and every other field is text the intake accepts.
    return TextsFromRecord(StartingRecord(""));
}

// Holds the four things TakeInParameters reads or writes, starting from the starting record's
// texts and record and a default EngineState, so each case differs from the defaults only in what
// it sets.
struct Intake {
    ParameterTexts texts = DefaultTexts();
    FractalRecord record = StartingRecord("");
    EngineState state;
    // Counts calls of the resize callback, which shows whether the intake reached the image-size
    // step.
    int resizes = 0;

    IntakeOutcome Run() {
        // The callback always reports success. NoMemoryForThePictureEndsTheCommand passes its own
        // callback, one that fails.
        return TakeInParameters(texts, record, state, [this](int, int) {
            ++resizes;
            return true;
        });
    }
};

// Out-of-range entries are clamped, and the clamped value is written back into the text field. For
// example, Iterations 70000 shows 64000 and 10 shows 20, Width 5 shows 20 and 25000 shows 20000,
// and Bailout 0.5 or 0.99e0 shows 1. Height 19.5 is accepted as 20 because it is below the range,
// which is handled before the text has to be an integer.
TEST(ParameterIntake, RangeHandlingRewritesTheTexts) {
    struct Case {
        // A pointer to member lets one table cover several fields of ParameterTexts.
        std::string ParameterTexts::*field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {&ParameterTexts::Iterations, "70000", "64000"}, {&ParameterTexts::Iterations, "10", "20"},
        {&ParameterTexts::Iterations, "16000", "16000"}, {&ParameterTexts::Width, "5", "20"},
        {&ParameterTexts::Width, "25000", "20000"},      {&ParameterTexts::Height, "19.5", "20"},
        {&ParameterTexts::Bailout, "0.5", "1"},          {&ParameterTexts::Bailout, "1", "1"},
        {&ParameterTexts::Bailout, "0.99e0", "1"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh Intake, so a clamp made in one case cannot reach the next.
        Intake intake;
        intake.texts.*c.field = c.typed;
        EXPECT_EQ(intake.Run().Status, IntakeStatus::Accepted) << c.typed;
        EXPECT_EQ(intake.texts.*c.field, c.shown) << c.typed;
    }
}

TEST(ParameterIntake, IterationLimitAndColourCount) {
    // The colour count follows the iteration limit but stops at 16000. So 70000 gives a limit of
    // 64000 (after clamping) with 16000 colours, and 16001 gives 16001 with 16000 colours. A
    // leading space or plus sign is accepted.
    for (const auto& [typed, limit, colors] : {std::tuple{"70000", 64000, 16000},
                                               {"16000", 16000, 16000},
                                               {"16001", 16001, 16000},
                                               {" 100", 100, 100},
                                               {"+20", 20, 20}}) {
        Intake intake;
        intake.texts.Iterations = typed;
        ASSERT_EQ(intake.Run().Status, IntakeStatus::Accepted) << typed;
        EXPECT_EQ(intake.state.Values.IterLimit, limit) << typed;
        EXPECT_EQ(intake.state.Values.ColorCount, colors) << typed;
        // The record keeps the text after any rewrite, so the 70000 case stores 64000.
        EXPECT_EQ(intake.record.Iteract.Get(), intake.texts.Iterations);
    }
}

// The message names the field by its own label, followed by the one-based position of the first
// character that breaks the number. That position can be past the end: "1e" reports 3 and "-"
// reports 2. An empty text reports 1, and "2 56" reports the inner space at 2.
TEST(ParameterIntake, BadNumbersReportTheFieldAndPosition) {
    struct Case {
        std::string ParameterTexts::*field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {&ParameterTexts::Magnification, "12a", "Error in Magnitude field.\rDigit number 3"},
        {&ParameterTexts::Magnification, "", "Error in Magnitude field.\rDigit number 1"},
        {&ParameterTexts::Magnification, "1e", "Error in Magnitude field.\rDigit number 3"},
        {&ParameterTexts::Iterations, "x", "Error in Iterations field.\rDigit number 1"},
        {&ParameterTexts::CenterRe, "-0.7.5",
         "Error in Real Part of Center field.\rDigit number 5"},
        {&ParameterTexts::CenterIm, "i",
         "Error in Imaginary Part of Center field.\rDigit number 1"},
        {&ParameterTexts::Width, "2 56", "Error in Width field.\rDigit number 2"},
        {&ParameterTexts::Height, "abc", "Error in Height field.\rDigit number 1"},
        {&ParameterTexts::Bailout, "4,0", "Error in Bailout field.\rDigit number 2"},
        {&ParameterTexts::PerturbRe, "-",
         "Error in Real part of perturbation field.\rDigit number 2"},
        {&ParameterTexts::PerturbIm, "0..1",
         "Error in Imaginary part of perturbation field.\rDigit number 3"},
        {&ParameterTexts::Aspect, "1:1", "Error in Aspect field.\rDigit number 2"},
    };
    for (const auto& c : cases) {
        Intake intake;
        intake.texts.*c.field = c.text;
        const IntakeOutcome outcome = intake.Run();
        EXPECT_EQ(outcome.Status, IntakeStatus::BadNumber) << c.text;
        EXPECT_EQ(outcome.Message, c.message);
    }
}

// The three integer fields reject integral values written in decimal or exponent form, such as
// "256.0" or "1e3", and quote the text in the message. Only text that is already in range gets
// this far: "19.5" in Height is clamped first.
TEST(ParameterIntake, NonIntegerSizesAndLimitsAreConversionErrors) {
    for (const auto& [field, text] : {std::pair{&ParameterTexts::Iterations, "100.5"},
                                      {&ParameterTexts::Iterations, "1e3"},
                                      {&ParameterTexts::Width, "256.0"},
                                      {&ParameterTexts::Height, "2.56e2"}}) {
        Intake intake;
        intake.texts.*field = text;
        const IntakeOutcome outcome = intake.Run();
        EXPECT_EQ(outcome.Status, IntakeStatus::NotAnInteger) << text;
        EXPECT_EQ(outcome.Message, std::string("'") + text + "' is not a valid integer value");
    }
}

// The free function reads the two sides the way the Start command does and yields no value for any
// text the intake would reject.
TEST(ParameterIntake, ImageSizeForTextsReadsTheSidesAsStartDoes) {
    struct Case {
        const char* width;
        const char* height;
        std::optional<std::pair<int, int>> expected;
    };
    const std::vector<Case> cases = {
        {"256", "192", std::pair{256, 192}},
        {" 640", "480", std::pair{640, 480}},
        {"5", "25000", std::pair{20, 20000}}, // brought into range
        {"1e9", "-3", std::pair{20000, 20}},  // out of range before the integer reading
        {"256.0", "256", std::nullopt},
        {"256", "12a", std::nullopt},
        {"", "256", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto size = ImageSizeForTexts(c.width, c.height);
        // Asserting here means expected is dereferenced below only when it holds a value.
        ASSERT_EQ(size.has_value(), c.expected.has_value()) << c.width << " " << c.height;
        if (size) {
            EXPECT_EQ(size->Width, c.expected->first) << c.width;
            EXPECT_EQ(size->Height, c.expected->second) << c.height;
        }
    }
}

// The steps run in order (centre, magnification, size, then bailout), and a failure stops the run
// without undoing earlier steps. The record and view keep width 300, and the resize has already
// happened once.
TEST(ParameterIntake, AFailureKeepsWhatWasTakenInBefore) {
    Intake intake;
    // Preset to a value that differs from the starting record's bailout text "4", so an unchanged
    // 99.0 proves the bailout step never wrote it.
    intake.state.Values.Bailout = 99.0;
    intake.texts.CenterRe = "-1.5";
    intake.texts.Magnification = "2";
    intake.texts.Width = "300";
    intake.texts.Height = "200";
    intake.texts.Bailout = "bad";
    const IntakeOutcome outcome = intake.Run();
    EXPECT_EQ(outcome.Status, IntakeStatus::BadNumber);
    // Taken in before the failing step, the picture already resized:
    EXPECT_TRUE(outcome.ImageResized);
    EXPECT_EQ(intake.resizes, 1);
    EXPECT_EQ(intake.record.CenterR.Get(), "-1.5");
    EXPECT_EQ(intake.record.Magnific.Get(), "2");
    EXPECT_EQ(intake.record.Width.Get(), "300");
    EXPECT_EQ(intake.state.View.ImageWidth, 300);
    // Not reached:
    EXPECT_EQ(intake.record.BailoutText.Get(), "4");
    EXPECT_EQ(intake.state.Values.Bailout, 99.0);

    // A failure before the size step leaves the picture alone.
    Intake early;
    // A failure at magnification comes before the size step, so the callback is never called.
    early.texts.Magnification = "?";
    EXPECT_FALSE(early.Run().ImageResized);
    EXPECT_EQ(early.resizes, 0);
    EXPECT_EQ(early.record.CenterR.Get(), "-0.75");
}

// When the callback returns false, the status is NoImageMemory and the message gives the requested
// size as width x height. 20000 is the top of the width range.
TEST(ParameterIntake, NoMemoryForThePictureEndsTheCommand) {
    Intake intake;
    intake.texts.Width = "20000";
    intake.texts.Height = "20000";
    const IntakeOutcome outcome =
        TakeInParameters(intake.texts, intake.record, intake.state, [](int, int) { return false; });
    EXPECT_EQ(outcome.Status, IntakeStatus::NoImageMemory);
    EXPECT_NE(outcome.Message.find("20000 x 20000"), std::string::npos);
}

// The list and check-box texts turn into enum selectors. "Internal mod" also sets the colour scale
// to the iteration limit divided by the bailout, so 1000 / 3 here.
TEST(ParameterIntake, ListTextsMapToTheKernelSelectors) {
    Intake intake;
    intake.texts.Priority = "Background";
    intake.texts.ColorsBy = "Internal mod";
    intake.texts.Over16000 = "Divide by 4";
    intake.texts.Formula = "Z<-Z^8+C^2";
    intake.texts.Julia = true;
    intake.texts.Iterations = "1000";
    intake.texts.Bailout = "3";
    ASSERT_EQ(intake.Run().Status, IntakeStatus::Accepted);
    const WorkingValues& v = intake.state.Values;
    EXPECT_EQ(intake.state.TickInterval, 0.0);
    EXPECT_EQ(v.ColorByMode, ColourRule::InternalModulus);
    // The expected value is divided in long double and then narrowed, the same way as the code
    // under test, so the exact comparison holds.
    EXPECT_EQ(v.ColorByScale, static_cast<double>(1000.0L / 3.0L)); // extended, then double
    EXPECT_EQ(v.OverflowMode, OverflowRule::DivideBy);
    EXPECT_EQ(v.FormulaKind, FormulaPower::Eighth);
    EXPECT_TRUE(v.SquareC);
    EXPECT_TRUE(v.JuliaMode);
    // The record also gets its fixed file and signature texts on a successful intake.
    EXPECT_EQ(intake.record.Julia, 1);
    EXPECT_EQ(intake.record.ImageFile.Get(), "None");
    EXPECT_EQ(intake.record.Signature.Get(), "Quintara 1.5");

    // Unknown texts take the defaults; Iterations leaves the scale alone.
    Intake other;
    other.state.Values.ColorByScale = 7.5;
    // Matching is exact: lowercase "high" is not "High", yet it gets the same 0.00001 interval,
    // which is the fallback.
    other.texts.Priority = "high";
    other.texts.ColorsBy = "iteractions";
    other.texts.Over16000 = "";
    // A formula text that is not in the list falls back to the square power without the squared C.
    other.texts.Formula = "Z<-Z^5+C";
    ASSERT_EQ(other.Run().Status, IntakeStatus::Accepted);
    EXPECT_EQ(other.state.TickInterval, 0.00001);
    EXPECT_EQ(other.state.Values.ColorByMode, ColourRule::Iterations);
    EXPECT_EQ(other.state.Values.ColorByScale, 7.5);
    EXPECT_EQ(other.state.Values.OverflowMode, OverflowRule::DivideBy);
    EXPECT_EQ(other.state.Values.FormulaKind, FormulaPower::Square);
    EXPECT_FALSE(other.state.Values.SquareC);
}

// A higher priority gives a longer interval, and "Background" gives zero.
TEST(ParameterIntake, PriorityIntervals) {
    EXPECT_EQ(TickIntervalForPriority("Very High"), 0.00004);
    EXPECT_EQ(TickIntervalForPriority("High"), 0.00001);
    EXPECT_EQ(TickIntervalForPriority("Medium"), 0.000005);
    EXPECT_EQ(TickIntervalForPriority("Low"), 0.000003);
    EXPECT_EQ(TickIntervalForPriority("Background"), 0.0);
}

TEST(ParameterIntake, CentreAndViewMapping) {
    Intake intake;
    intake.texts.CenterIm = "0.5";
    // The leading space in the real part is accepted.
    intake.texts.CenterRe = " -0.75";
    ASSERT_EQ(intake.Run().Status, IntakeStatus::Accepted);
    // PrepareView is called after a successful intake to fill the view mapping from the state.
    PrepareView(intake.state);
    const ViewMapping& view = intake.state.View;
    EXPECT_EQ(view.CenterRe, -0.75);
    // The imaginary centre is stored negated, so 0.5 becomes -0.5, and PixelImNeg negates it back
    // for each row.
    EXPECT_EQ(view.CenterIm, -0.5);
    // These are the progress figures for the 256-pixel-wide starting picture, the same 292 used in
    // ScannerTest.
    EXPECT_EQ(intake.state.ProgressTotal, 256 + 32 + 4);
    // With the starting record's 256 pixels and 0.4, each step is 1/102.4.
    EXPECT_EQ(view.YStep, 1.0 / (256 * 0.4));
    EXPECT_EQ(view.XStep, view.YStep);
    EXPECT_EQ(view.ReLeft, -0.75 - 256 * view.XStep / 2.0);
    // The middle row shows the imaginary part the user typed.
    EXPECT_DOUBLE_EQ(-view.PixelImNeg(128), 0.5);
    // The left edge lies half the width away: 128 × (1/102.4) = 1.25 left of -0.75.
    EXPECT_DOUBLE_EQ(view.PixelRe(0), -0.75 - 1.25);
}

} // namespace
