// The scan: a 16 x 16 preview, then the refinement chosen by the optimisation text, painting
// PaletteTable[IteratePoint(...)] into the picture. Resumable: each Advance does one unit of
// work and says whether a check (progress update, message handling, stop test) follows it.
// It knows nothing of windows or clocks.
#pragma once

#include "engine/Color.h"
#include "engine/ImageBuffer.h"
#include "engine/ViewMapping.h"
#include "engine/WorkingValues.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class WorkerPool;

enum class Refinement { None, Normal, Turbo };

// Exactly "None" and "Turbo" choose those passes; any other text chooses Normal.
Refinement RefinementForText(std::string_view optimization);

struct ScanReport {
    bool Check = false; // a check follows this unit, with progress value CheckValue
    std::int32_t CheckValue = 0;
    bool ForcedTick = false; // after the check: a progress update with ForcedTickValue
    std::int32_t ForcedTickValue = 0;
    bool Finished = false; // the last pass is done
};

class Scanner {
public:
    // The picture must already have the view's size and be white; the palette must hold at
    // least ColorCount + 1 entries. All of them must outlive the scanner.
    Scanner(ImageBuffer& image, const WorkingValues& values, const ViewMapping& view,
            std::span<const Color> palette, Refinement refinement, WorkerPool& pool);

    // Does the next unit: at most maxItems points or blocks of the current block row (preview)
    // or column (refinement), ending early at the row's or column's end, where the check
    // comes. maxItems 1 during a refinement gives the single-point or single-block units of
    // the "Background" priority.
    ScanReport Advance(int maxItems);

    bool Finished() const { return pass_ == Pass::Done; }
    bool InPreview() const { return pass_ == Pass::Preview; }
    std::int32_t ProgressBase() const { return progressBase_; }

private:
    enum class Pass {
        Preview,
        None,
        NormalBlocks8,
        NormalBlocks4,
        TurboBlocks8,
        TurboBlocks4,
        Done
    };

    struct PointRequest {
        double re, im;
    };
    // A rectangle to fill once the chunk's colours are known: with the colour of request
    // `request`, or with `color` when request is negative.
    struct Paint {
        int x, y, width, height;
        int request;
        Color color;
    };

    ScanReport AdvancePreview(int maxItems);
    ScanReport AdvanceNone(int maxItems);
    ScanReport AdvanceNormal8(int maxItems);
    ScanReport AdvanceNormal4(int maxItems);
    ScanReport AdvanceTurbo8(int maxItems);
    ScanReport AdvanceTurbo4(int maxItems);
    ScanReport EndOfColumn(std::int32_t checkValue, int lastColumn, Pass next);
    void StartRefinement();

    // Computes the colours of the requests that have none yet, on the pool, two points per
    // kernel call.
    void ComputeColors(const std::vector<PointRequest>& points, std::vector<Color>& colors);
    // Asks for the colour of a point that fills the given rectangle. A rectangle wholly outside
    // the picture would paint nothing, so its point is not computed. Returns the request
    // index, or -1.
    int PaintPoint(double re, double im, int x, int y, int width, int height);
    void ApplyPaints();

    ImageBuffer& image_;
    const WorkingValues values_;
    const ViewMapping view_;
    std::span<const Color> palette_;
    const Refinement refinement_;
    WorkerPool& pool_;

    Pass pass_ = Pass::Preview;
    int column_ = 0;   // current block row (preview) or column / block column (refinement)
    int position_ = 0; // next item within it
    std::int32_t progressBase_ = 0;
    // Normal's carried colours, reset at the top of every block column.
    Color carriedA_ = White, carriedB_ = White, carriedC_ = White;

    std::vector<PointRequest> requests_;
    std::vector<Color> colors_;
    std::vector<Paint> paints_;
};
