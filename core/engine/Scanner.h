// The scan: a 16 x 16 preview, then the refinement chosen by the optimisation text, painting
// PaletteTable[IteratePoint(...)] into the picture. Resumable: each Advance does one unit of
// work and says whether a check (progress update, message handling, stop test) follows it.
// It knows nothing of windows or clocks.
#pragma once

#include "core/engine/ChoiceLists.h"
#include "core/engine/Color.h"
#include "core/engine/ImageBuffer.h"
#include "core/engine/Kernel.h"
#include "core/engine/PointStream.h"
#include "core/engine/PointTable.h"
#include "core/engine/ViewMapping.h"
#include "core/engine/WorkingValues.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class WorkerPool;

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
    // several rows or columns, the first unit paints them all (the threads computing one group
    // of them while the scanner decides the next) and the next units only report their checks.
    // maxItems 1 during a refinement gives the single-point or single-block units of the
    // "Background" priority.
    ScanReport Advance(int maxItems);

    bool Finished() const { return pass_ == Pass::Done; }
    bool InPreview() const { return pass_ == Pass::Preview; }
    // Whether the scan draws on the deep path (the view's mapping carries a deep view).
    bool Deep() const { return deep_ != nullptr; }
    // How many points went through the kernel so far (mirror images reused are not counted).
    std::uint64_t PointsComputed() const { return pointsComputed_; }
    // The kernel's passes so far, and the orbits it proved never to escape.
    KernelTally Tally() const { return stream_.Tally(); }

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
    // A rectangle to fill once the group's colours are known: with the colour of request
    // `request`, or with `color` when request is negative.
    struct Paint {
        int x, y, width, height;
        int request;
        Color color;
    };
    // Points whose colours are asked for together, and what they paint.
    struct PointGroup {
        int first = 0, end = 0; // the lines the group decides
        std::vector<PointRequest> requests;
        std::vector<Paint> paints;
        std::vector<Color> colors; // one for every request handed in
        std::size_t known = 0;     // requests whose colour is known
        // The requests handed in whose colours are not back yet: the ones the kernel computes
        // (in the stream's batch `batch`), and the mirror images that copy them.
        bool inStream = false;
        std::size_t batch = 0;
        std::vector<std::size_t> pending;
        std::vector<std::pair<std::size_t, std::size_t>> mirrored; // (request, its twin's)
    };

    // The passes whose decisions never wait for a point painted in the same pass (the
    // preview, None, Normal) paint lines (block rows of the preview, columns or block columns
    // of the refinement) in groups of linesPerGroup; items [from, to) of lines [first, end).
    ScanReport AdvanceLines(int maxItems, int itemsPerLine, int lastLine, int pointsPerItem);
    void PaintLines(int first, int end, int from, int to, int linesPerGroup);
    // The points a group's decisions need before they can be made (Normal's exact inner
    // points), and the decisions, which ask for the points that paint the picture.
    void AskInnerPoints(PointGroup& lines, int from, int to);
    void DecideLines(const PointGroup& lines, int from, int to, PointGroup& group);
    void DecidePreview(const PointGroup& lines, int from, int to, PointGroup& group);
    void DecideNone(const PointGroup& lines, int from, int to, PointGroup& group);
    void DecideNormal8(const PointGroup& lines, int from, int to, PointGroup& group);
    void DecideNormal4(const PointGroup& lines, int from, int to, PointGroup& group);
    // Turbo's decisions read pixels painted by points of the same pass: one column at a time.
    ScanReport AdvanceTurbo8(int maxItems);
    ScanReport AdvanceTurbo4(int maxItems);

    // The end of the current line: its check, then the next line or the next pass.
    ScanReport EndOfLine(std::int32_t checkValue, int lastLine, Pass next);
    void StartRefinement();

    static bool RowsMirrorEachOther(const ViewMapping& view);

    // Asks for the colour of a point that fills the given rectangle. A rectangle wholly outside
    // the picture would paint nothing, so its point is not computed. Returns the request
    // index, or -1.
    int PaintPoint(PointGroup& group, double re, double im, int x, int y, int width, int height);
    // Hands the group's requests without a colour to the stream: those whose mirror image is
    // among them copy its colour, the others go to the kernel. Only inside stream_.Run.
    void HandIn(PointGroup& group);
    // Waits for the colours handed in, computing points meanwhile.
    void CollectColors(PointGroup& group);
    void ComputeColors(PointGroup& group);
    bool ColorsBack(const PointGroup& group) const;
    void ApplyPaints(const PointGroup& group);

    ImageBuffer& image_;
    const WorkingValues values_;
    const std::shared_ptr<const DeepView> deep_; // the deep path's view, or null
    const ViewMapping view_;
    std::span<const Color> palette_;
    const Refinement refinement_;

    Pass pass_ = Pass::Preview;
    int line_ = 0;         // current block row (preview) or column / block column (refinement)
    int position_ = 0;     // next item within it
    int paintedLines_ = 0; // lines of the current pass painted already (in a group)
    std::int32_t progressBase_ = 0;
    std::uint64_t pointsComputed_ = 0;
    // Normal's carried colours, reset at the top of every block column.
    Color carriedA_ = White, carriedB_ = White, carriedC_ = White;

    PointStream stream_;
    const bool mirrorReuse_;
    PointTable<std::size_t> batchKeys_; // the points handed in together, for mirror images
};
