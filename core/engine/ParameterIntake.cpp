// The Start command's intake: each parameter text in a fixed order, checked, stored and turned
// into working values, up to the first failure.
#include "core/engine/ParameterIntake.h"

#include "core/engine/ChoiceLists.h"
#include "core/engine/EngineLimits.h"
#include "core/engine/NumberText.h"

#include <optional>

namespace {

// The message is the field's own text, a "\r" line break and the position the real-number parser
// reported. ImageResized stays false here; only the steps after the resize set it.
IntakeOutcome BadNumber(std::string_view fieldMessage, int position) {
    return {IntakeStatus::BadNumber,
            std::string(fieldMessage) + "\rDigit number " + std::to_string(position), false};
}

IntakeOutcome NotAnInteger(const std::string& text) {
    return {IntakeStatus::NotAnInteger, NotAnIntegerMessage(text), false};
}

// A real-number field: its value, or the failure with the field's message.
struct RealField {
    long double value = 0.0L;
    std::optional<IntakeOutcome> failure;
};

RealField ReadReal(const std::string& text, std::string_view fieldMessage) {
    const RealParseResult parsed = ParseReal(text);
    if (!parsed.Ok) return {0.0L, BadNumber(fieldMessage, parsed.ErrorPosition)};
    return {parsed.Value, std::nullopt};
}

// Iterations, width and height: checked as reals, brought into range in the text, then read
// again as integers.
struct IntegerField {
    std::int32_t value = 0;
    std::optional<IntakeOutcome> failure;
};

// The text is parsed as a real first, so even a huge or fractional number can be range-checked. An
// out-of-range value replaces the caller's text with the bound, and the integer parse then reads
// that bound. An in-range text is left as typed and must parse as an integer by itself. For
// example, with a maximum of 20000, "1e6" becomes "20000".
IntegerField ReadClampedInteger(std::string& text, std::string_view fieldMessage,
                                std::int32_t minimum, std::int32_t maximum) {
    const RealField real = ReadReal(text, fieldMessage);
    if (real.failure) return {0, real.failure};
    if (real.value > maximum)
        text = std::to_string(maximum);
    else if (real.value < minimum)
        text = std::to_string(minimum);
    const auto integer = ParseInteger(text);
    if (!integer) return {0, NotAnInteger(text)};
    return {*integer, std::nullopt};
}

IntegerField ReadImageSide(std::string& text, std::string_view fieldMessage) {
    return ReadClampedInteger(text, fieldMessage, SmallestImageSide, LargestImageSide);
}

} // namespace

ParameterTexts TextsFromRecord(const FractalRecord& r) {
    ParameterTexts t;
    t.Optimization = r.Optimiz.Get();
    t.Iterations = r.Iteract.Get();
    t.Colors = r.Colors.Get();
    t.CenterRe = r.CenterR.Get();
    t.CenterIm = r.CenterI.Get();
    t.Magnification = r.Magnific.Get();
    t.Width = r.Width.Get();
    t.Height = r.Height.Get();
    t.Bailout = r.BailoutText.Get();
    t.PerturbRe = r.PertR.Get();
    t.PerturbIm = r.PertI.Get();
    t.Priority = r.Priority.Get();
    t.Aspect = r.Aspect.Get();
    t.ColorsBy = r.ColorsBy.Get();
    t.Over16000 = r.Over16000.Get();
    t.Formula = r.Formula.Get();
    // Julia is the only field that is not text; any nonzero record value counts as checked.
    t.Julia = r.Julia != 0;
    t.Comments = r.Comments.Get();
    return t;
}

// Each step parses its field, copies the text into the record and sets the working value before
// the next step begins. A failure therefore returns with every earlier field already stored and
// every later one untouched.
IntakeOutcome TakeInParameters(ParameterTexts& t, FractalRecord& r, EngineState& state,
                               const std::function<bool(int, int)>& setImageSize) {
    WorkingValues& v = state.Values;
    ViewMapping& view = state.View;

    r.Optimiz = t.Optimization;

    const IntegerField iterations = ReadClampedInteger(t.Iterations, "Error in Iterations field.",
                                                       SmallestIterLimit, LargestIterLimit);
    // A bad number returns before the record takes the text; a failed integer parse stores the
    // text first.
    if (iterations.failure && iterations.failure->Status == IntakeStatus::BadNumber)
        return *iterations.failure;
    r.Iteract = t.Iterations; // the record keeps the text even when it is no integer
    if (iterations.failure) return *iterations.failure;
    v.IterLimit = iterations.value;
    v.ColorCount = ColorCountFor(v.IterLimit);

    r.Colors = t.Colors;

    const RealField centerRe = ReadReal(t.CenterRe, "Error in Real Part of Center field.");
    if (centerRe.failure) return *centerRe.failure;
    view.CenterRe = static_cast<double>(centerRe.value);
    const RealField centerIm = ReadReal(t.CenterIm, "Error in Imaginary Part of Center field.");
    if (centerIm.failure) return *centerIm.failure;
    view.CenterIm = -static_cast<double>(centerIm.value);
    // Both centre texts reach the record only after both parse. A bad imaginary part therefore
    // leaves the recorded real part unchanged, even though view.CenterRe has already been set.
    r.CenterR = t.CenterRe;
    r.CenterI = t.CenterIm;

    const RealField magnification = ReadReal(t.Magnification, "Error in Magnitude field.");
    if (magnification.failure) return *magnification.failure;
    r.Magnific = t.Magnification;
    view.Magnification = static_cast<double>(magnification.value);

    // Both sides are range-checked before the resize; their record texts are written only after
    // setImageSize succeeds.
    const IntegerField width = ReadImageSide(t.Width, "Error in Width field.");
    if (width.failure) return *width.failure;
    view.ImageWidth = width.value;
    const IntegerField height = ReadImageSide(t.Height, "Error in Height field.");
    if (height.failure) return *height.failure;
    view.ImageHeight = height.value;

    // On this failure ImageResized stays false, and the record keeps its old width and height
    // texts.
    if (!setImageSize(view.ImageWidth, view.ImageHeight))
        return {IntakeStatus::NoImageMemory,
                "Not enough memory for an image of " + std::to_string(view.ImageWidth) + " x " +
                    std::to_string(view.ImageHeight) + " pixels. Try with a lesser size.",
                false};
    // From here on the picture has its new size, also when a later field fails.
    const auto failedAfterResize = [](IntakeOutcome outcome) {
        outcome.ImageResized = true;
        return outcome;
    };
    r.Width = t.Width;
    r.Height = t.Height;

    const RealField bailout = ReadReal(t.Bailout, "Error in Bailout field.");
    if (bailout.failure) return failedAfterResize(*bailout.failure);
    long double bailoutValue = bailout.value;
    // A bailout below 1, such as 0.5, is raised to 1 both in the text the window shows and in the
    // value.
    if (bailoutValue < 1.0L) {
        t.Bailout.assign(1, '1'); // (assigning a literal trips a false g++ 12 -Wrestrict warning)
        bailoutValue = 1.0L;
    }
    r.BailoutText = t.Bailout;
    v.Bailout = static_cast<double>(bailoutValue);

    const RealField perturbRe = ReadReal(t.PerturbRe, "Error in Real part of perturbation field.");
    if (perturbRe.failure) return failedAfterResize(*perturbRe.failure);
    r.PertR = t.PerturbRe;
    v.PerturbRe = static_cast<double>(perturbRe.value);
    const RealField perturbIm =
        ReadReal(t.PerturbIm, "Error in Imaginary part of perturbation field.");
    if (perturbIm.failure) return failedAfterResize(*perturbIm.failure);
    r.PertI = t.PerturbIm;
    v.PerturbIm = static_cast<double>(perturbIm.value);

    r.Priority = t.Priority;
    state.TickInterval = TickIntervalForPriority(t.Priority);

    const RealField aspect = ReadReal(t.Aspect, "Error in Aspect field.");
    if (aspect.failure) return failedAfterResize(*aspect.failure);
    r.Aspect = t.Aspect;
    view.AspectRatio = static_cast<double>(aspect.value);

    // Each Start that gets this far resets the record's image file name.
    r.ImageFile = "None";

    r.ColorsBy = t.ColorsBy;
    v.ColorByMode = ColourRuleForText(t.ColorsBy);
    // Iterations leaves the scale as it was.
    if (v.ColorByMode != ColourRule::Iterations)
        v.ColorByScale = ColorByScaleFor(v.IterLimit, v.Bailout);

    r.Over16000 = t.Over16000;
    v.OverflowMode = OverflowRuleForText(t.Over16000);

    r.Formula = t.Formula;
    const FormulaChoice& formula = FormulaForText(t.Formula);
    v.FormulaKind = formula.Kind;
    v.SquareC = formula.SquareC;

    r.Julia = t.Julia ? 1 : 0;
    v.JuliaMode = t.Julia;

    r.Comments = t.Comments;
    r.Signature = ProgramSignature;

    // The default outcome is Accepted with an empty message; ImageResized is true because the
    // resize step was passed.
    IntakeOutcome accepted;
    accepted.ImageResized = true;
    return accepted;
}

// Takes the texts by value, so the clamping rewrites copies rather than the caller's texts. The
// empty field message is harmless here because only whether a failure occurred is used.
std::optional<ImageSize> ImageSizeForTexts(std::string width, std::string height) {
    const IntegerField w = ReadImageSide(width, "");
    const IntegerField h = ReadImageSide(height, "");
    if (w.failure || h.failure) return std::nullopt;
    return ImageSize{w.value, h.value};
}

// The progress total is the width plus an eighth and a sixty-fourth of it: a width of 640 gives
// 640 + 80 + 10 = 730. Both lines read the view's size, so this must follow a successful intake.
void PrepareView(EngineState& state) {
    const std::int32_t w = state.View.ImageWidth;
    state.ProgressTotal = w + w / 8 + w / 64;
    state.View.ComputeSteps();
}
