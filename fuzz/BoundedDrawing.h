// For the fuzz targets: a drawing of parameter texts exactly as Start makes it, with the work
// bounded so that a slow input means a real fault: pictures of more than MaxPasses pixel
// passes (width x height x iteration limit) are refused at the intake's memory step, which
// the program handles like a lack of memory.
#pragma once

#include "core/engine/DrawingPreparation.h"
#include "core/engine/ImageBuffer.h"
#include "core/engine/WorkerPool.h"
#include "core/record/FractalRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace fuzzing {

inline constexpr std::int64_t MaxPasses = 4'000'000;

// Stops the process (a finding) when a condition the program relies on fails.
inline void Require(bool condition) {
    if (!condition) std::abort();
}

inline void DrawBounded(ParameterTexts texts, FractalRecord record) {
    EngineState state;
    ImageBuffer image;
    const DrawingPreparation drawing = PrepareDrawing(texts, record, state, [&](int w, int h) {
        const std::int64_t passes = std::int64_t{w} * h * std::max(state.Values.IterLimit, 1);
        return passes <= MaxPasses && image.Resize(w, h);
    });
    if (!drawing.Ready) return;
    Require(image.Width() == state.View.ImageWidth && image.Height() == state.View.ImageHeight);
    static WorkerPool pool(1);
    Scanner scanner(image, state.Values, state.View, drawing.Palette, drawing.ScanRefinement, pool);
    while (!scanner.Finished())
        scanner.Advance(1 << 20);
}

inline void DrawBounded(const FractalRecord& record) {
    DrawBounded(TextsFromRecord(record), record);
}

} // namespace fuzzing
