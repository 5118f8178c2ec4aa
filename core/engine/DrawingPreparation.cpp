// Start's preparation of a drawing, written once.
#include "core/engine/DrawingPreparation.h"

#include "core/Messages.h"
#include "core/deep/DeepSwitch.h"
#include "core/deep/DeepView.h"
#include "core/engine/EngineLimits.h"
#include "core/engine/Palette.h"

#include <new>

// Returns at the first failure with Ready left false, so the caller can check Ready alone; Message
// holds the reason and Palette stays empty.
DrawingPreparation PrepareDrawing(ParameterTexts& texts, FractalRecord& record, EngineState& state,
                                  const std::function<bool(int, int)>& setImageSize) {
    DrawingPreparation result;
    result.Intake = TakeInParameters(texts, record, state, setImageSize);
    if (result.Intake.Status != IntakeStatus::Accepted) {
        result.Message = result.Intake.Message;
        return result;
    }

    try {
        // The table is ColorCount + PaletteSpareEntries entries, all white until MakePalette fills
        // entries 0..ColorCount; a ColorCount of 16000 gives 16100 entries.
        result.Palette.assign(
            static_cast<std::size_t>(state.Values.ColorCount) + PaletteSpareEntries, White);
    } catch (const std::bad_alloc&) {
        // Cleared on failure so that Palette stays empty whenever Ready is false.
        result.Palette = {};
        result.Message = std::string(PaletteMemoryMessage);
        return result;
    }
    // An unknown palette name only adds a warning: Ready is still set below and the drawing goes
    // on.
    if (!MakePalette(record.Colors.Get(), state.Values.ColorCount, result.Palette))
        result.Warning = std::string(UnknownPaletteMessage);
    PrepareView(state);
    // Reset before the test so that a deep view left from an earlier drawing is never kept when
    // this one does not need it.
    state.View.Deep = nullptr;
    if (state.DeepZoom && NeedsDeepPath(state.View))
        state.View.Deep =
            DeepView::Make({texts.CenterRe, texts.CenterIm, texts.Magnification, texts.Aspect},
                           state.Values, state.View);
    result.ScanRefinement = RefinementForText(record.Optimiz.Get());
    result.Ready = true;
    return result;
}
