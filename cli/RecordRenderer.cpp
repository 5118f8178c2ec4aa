// Draws one fractal record headless, exactly as the Start command draws its parameter texts.
#include "cli/RecordRenderer.h"

#include "core/engine/DrawingPreparation.h"
#include "core/engine/WorkerPool.h"

#include <new>

namespace {

// More items than any row or column holds (at most 20000 pixels), so that every unit of the
// scan is a whole row or column.
constexpr int WholeRowOrColumn = 1 << 20;
// Units of at most this many points or blocks when the drawing may be stopped: short enough
// that even at 64000 iterations a stop is seen soon, long enough to keep the threads busy.
constexpr int StoppableUnit = 64;

// Message boxes separate lines with "\r"; a terminal wants "\n".
std::string WithLineBreaks(std::string message) {
    for (char& c : message)
        if (c == '\r') c = '\n';
    return message;
}

RenderResult Failure(std::string message) {
    RenderResult result;
    result.Message = WithLineBreaks(std::move(message));
    return result;
}

RenderResult Draw(const FractalRecord& source, WorkerPool& pool, const RenderCallbacks& callbacks,
                  bool deepZoom) {
    // The intake writes the record as the window's Start does; the caller's copy stays as read.
    FractalRecord record = source;
    ParameterTexts texts = TextsFromRecord(record);
    EngineState state;
    state.DeepZoom = deepZoom;
    RenderResult result;
    const DrawingPreparation drawing =
        PrepareDrawing(texts, record, state, [&result](int width, int height) {
            return result.Image.Resize(width, height);
        });
    if (!drawing.Ready) return Failure(drawing.Message);
    if (!drawing.Warning.empty() && callbacks.Warning) callbacks.Warning(drawing.Warning);

    const auto report = [&](std::int32_t value) {
        if (callbacks.Progress) callbacks.Progress(value, state.ProgressTotal);
    };
    Scanner scanner(result.Image, state.Values, state.View, drawing.Palette, drawing.ScanRefinement,
                    pool);
    report(0);
    const int unitSize = callbacks.ShouldStop ? StoppableUnit : WholeRowOrColumn;
    while (!scanner.Finished()) {
        if (callbacks.ShouldStop && callbacks.ShouldStop()) {
            result.CutShort = true;
            break;
        }
        const ScanReport unit = scanner.Advance(unitSize);
        if (unit.Check) report(unit.CheckValue);
        if (unit.ForcedTick) report(unit.ForcedTickValue);
    }
    if (!result.CutShort) report(state.ProgressTotal);
    result.Ok = true;
    return result;
}

} // namespace

RenderResult RenderRecord(const FractalRecord& record, WorkerPool& pool,
                          const RenderCallbacks& callbacks, bool deepZoom) {
    try {
        return Draw(record, pool, callbacks, deepZoom);
    } catch (const std::bad_alloc&) {
        return Failure("Not enough memory to draw this fractal.");
    }
}
