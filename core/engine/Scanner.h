// The scan: a 16 x 16 preview, then the refinement chosen by the optimisation text, painting
// PaletteTable[IteratePoint(...)] into the picture. Resumable: each Advance does one unit of
// work and says whether a check (progress update, message handling, stop test) follows it.
// It knows nothing of windows or clocks.
#pragma once

#include "engine/ChoiceLists.h"
#include "engine/Color.h"
#include "engine/ImageBuffer.h"
#include "engine/Kernel.h"
#include "engine/PointTable.h"
#include "engine/ViewMapping.h"
#include "engine/WorkingValues.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class WorkerPool;

// The kernel a scan calls: Fast computes points two at a time and stops orbits that cycle;
// Plain makes one single-point call with every pass per point (for measuring the difference).
// Both paint the same picture.
enum class KernelChoice { Fast, Plain };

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
            std::span<const Color> palette, Refinement refinement, WorkerPool& pool,
            KernelChoice kernel = KernelChoice::Fast);

    // Does the next unit of work, of about maxItems points or blocks, and reports the check
    // that follows it, if any. A check follows every block row of the preview and every column
    // or block column of the refinement. A unit never goes past a check; when maxItems covers
    // several rows or columns, the first unit paints them all (one batch for the threads) and
    // the next units only report their checks. maxItems 1 during a refinement gives the
    // single-point or single-block units of the "Background" priority.
    ScanReport Advance(int maxItems);

    bool Finished() const { return pass_ == Pass::Done; }
    bool InPreview() const { return pass_ == Pass::Preview; }
    // How many points went through the kernel so far (mirror images reused are not counted).
    std::uint64_t PointsComputed() const { return pointsComputed_; }
    // The kernel's passes so far, and the orbits it proved never to escape.
    const KernelTally& Tally() const { return tally_; }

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
    // A rectangle to fill once the batch's colours are known: with the colour of request
    // `request`, or with `color` when request is negative.
    struct Paint {
        int x, y, width, height;
        int request;
        Color color;
    };

    // The passes whose decisions never wait for a point computed in the same pass (the
    // preview, None, Normal) paint lines (block rows of the preview, columns or block columns
    // of the refinement) in groups; Paint* paints items [from, to) of lines [first, end).
    ScanReport AdvanceLines(int maxItems, int itemsPerLine, int lastLine, int pointsPerItem);
    void PaintLines(int first, int end, int from, int to);
    void PaintPreview(int first, int end, int from, int to);
    void PaintNone(int first, int end, int from, int to);
    void PaintNormal8(int first, int end, int from, int to);
    void PaintNormal4(int first, int end, int from, int to);
    // Turbo's decisions read pixels painted by points of the same pass: one column at a time.
    ScanReport AdvanceTurbo8(int maxItems);
    ScanReport AdvanceTurbo4(int maxItems);

    // The end of the current line: its check, then the next line or the next pass.
    ScanReport EndOfLine(std::int32_t checkValue, int lastLine, Pass next);
    void StartRefinement();

    static bool RowsMirrorEachOther(const ViewMapping& view);

    // Gives every request that has no colour yet its colour: from its mirror image in the same
    // batch, or computed on the pool through the two-lane kernel.
    void ComputeColors();
    void ComputePending();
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
    const KernelChoice kernel_;

    Pass pass_ = Pass::Preview;
    int line_ = 0;         // current block row (preview) or column / block column (refinement)
    int position_ = 0;     // next item within it
    int paintedLines_ = 0; // lines of the current pass painted already (in a group)
    std::int32_t progressBase_ = 0;
    std::uint64_t pointsComputed_ = 0;
    KernelTally tally_;
    // Normal's carried colours, reset at the top of every block column.
    Color carriedA_ = White, carriedB_ = White, carriedC_ = White;

    std::vector<PointRequest> requests_;
    std::vector<Color> colors_;
    std::vector<Paint> paints_;
    std::vector<Color> inner_;         // Normal's exact inner colours of the blocks being decided
    std::vector<std::size_t> pending_; // requests that need the kernel
    std::vector<PlanePoint> batch_;    // their points, side by side
    std::vector<std::uint16_t> batchIndexes_;                   // and their palette indexes
    std::vector<std::pair<std::size_t, std::size_t>> mirrored_; // (request, its twin's request)

    const bool mirrorReuse_;
    PointTable<std::size_t> batchKeys_; // the batch's points, for finding mirror images
};
