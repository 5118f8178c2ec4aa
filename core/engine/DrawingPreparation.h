// Everything Start does between reading the parameter texts and the first unit of the scan:
// the intake, the palette table, the view mapping and the scan's refinement. The window, the
// headless renderer, the benchmarks and the tests all prepare a drawing through this, so they
// draw the same picture.
#pragma once

#include "core/engine/Color.h"
#include "core/engine/ParameterIntake.h"
#include "core/engine/Scanner.h"
#include "core/record/FractalRecord.h"

#include <functional>
#include <string>
#include <vector>

struct DrawingPreparation {
    // The intake's outcome.
    IntakeOutcome Intake;
    // True when the scan may start: the intake accepted the texts and the palette was made.
    bool Ready = false;
    // Why the scan may not start: the failed check's message, or that the palette table could
    // not be had. An error box when Intake.Status is NotAnInteger, else a warning.
    std::string Message;
    // A message to show without stopping the drawing: an unknown palette name.
    std::string Warning;
    // ColorCount + 100 colours; entries 0..ColorCount hold the palette. Empty unless Ready.
    std::vector<Color> Palette;
    Refinement ScanRefinement = Refinement::Normal;
};

// Takes in texts (the range handling rewrites them) into record and state, as TakeInParameters
// does, then makes the palette and the view mapping. setImageSize is TakeInParameters'.
DrawingPreparation PrepareDrawing(ParameterTexts& texts, FractalRecord& record, EngineState& state,
                                  const std::function<bool(int, int)>& setImageSize);
