// The scan: preview, then None, Normal or Turbo refinement. Decisions are made in the order the
// passes define; the kernel calls they need are gathered into batches and computed on the
// worker pool, so the picture is the same for every thread count and every unit size.
#include "engine/Scanner.h"

#include "engine/Kernel.h"
#include "engine/WorkerPool.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int PreviewBlock = 16;
// The most points a group of lines asks for at once: enough to keep the threads busy, few
// enough for the mirror table to stay in the cache.
constexpr int MostPointsPerGroup = 1 << 14;

} // namespace

Scanner::Scanner(ImageBuffer& image, const WorkingValues& values, const ViewMapping& view,
                 std::span<const Color> palette, Refinement refinement, WorkerPool& pool,
                 KernelChoice kernel)
    : image_(image), values_(values), view_(view), palette_(palette), refinement_(refinement),
      pool_(pool), kernel_(kernel),
      // Mirror images share results only when the starting value is real (Mandelbrot mode with
      // a zero perturbation imaginary part), and looking them up pays only when the view's rows
      // really come in mirrored pairs.
      mirrorReuse_(kernel == KernelChoice::Fast && !values.JuliaMode && values.PerturbIm == 0.0 &&
                   RowsMirrorEachOther(view)) {}

// Whether at least a quarter of the pixel rows have a row whose coordinate is, bit for bit,
// its negation. The coordinates come from rounded arithmetic, so a view centred on the real
// axis has such pairs only for some steps (an exact binary fraction, for example).
bool Scanner::RowsMirrorEachOther(const ViewMapping& view) {
    std::vector<double> rows(static_cast<std::size_t>(std::max(view.ImageHeight, 0)));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = view.PixelImNeg(static_cast<std::int32_t>(y));
    std::vector<double> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    std::size_t mirrored = 0;
    for (double im : rows) {
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), -im);
        if (it != sorted.end() && PointBits::Of(0, *it) == PointBits::Of(0, im).Mirror())
            ++mirrored;
    }
    return !rows.empty() && 4 * mirrored >= rows.size();
}

ScanReport Scanner::Advance(int maxItems) {
    maxItems = std::max(maxItems, 1);
    const int width = image_.Width(), height = image_.Height();
    // Lines: block rows of the preview, columns of None, block columns of the other passes.
    switch (pass_) {
    case Pass::Preview:
        return AdvanceLines(maxItems, (width - 1) / PreviewBlock + 1, (height - 1) / PreviewBlock,
                            1);
    case Pass::None:
        return AdvanceLines(maxItems, height, width - 1, 1);
    case Pass::NormalBlocks8:
        return AdvanceLines(maxItems, (height - 1) / 8 + 1, (width - 1) / 8, 4);
    case Pass::NormalBlocks4:
        return AdvanceLines(maxItems, (height - 1) / 2 + 1, (width - 1) / 4, 8);
    case Pass::TurboBlocks8:
        return AdvanceTurbo8(maxItems);
    case Pass::TurboBlocks4:
        return AdvanceTurbo4(maxItems);
    case Pass::Done:
        break;
    }
    ScanReport done;
    done.Finished = true;
    return done;
}

ScanReport Scanner::AdvanceLines(int maxItems, int itemsPerLine, int lastLine, int pointsPerItem) {
    const int width = image_.Width();
    if (line_ >= paintedLines_) {
        if (position_ == 0 && maxItems >= itemsPerLine) {
            // Whole lines: as many as the unit and the group allow, in one batch.
            const int lines =
                std::clamp(std::min(maxItems, MostPointsPerGroup / pointsPerItem) / itemsPerLine, 1,
                           lastLine - line_ + 1);
            PaintLines(line_, line_ + lines, 0, itemsPerLine);
            paintedLines_ = line_ + lines;
        } else {
            const int end = position_ + std::min(maxItems, itemsPerLine - position_);
            PaintLines(line_, line_ + 1, position_, end);
            position_ = end;
            if (position_ < itemsPerLine) return {};
            paintedLines_ = line_ + 1;
        }
    }
    switch (pass_) {
    case Pass::Preview: {
        const bool lastRow = line_ == lastLine;
        ScanReport report = EndOfLine(((width - 1) / PreviewBlock) / 4, lastLine, Pass::Preview);
        if (lastRow) {
            progressBase_ = width / 64;
            report.ForcedTick = true;
            report.ForcedTickValue = progressBase_;
            StartRefinement();
        }
        return report;
    }
    case Pass::None:
        return EndOfLine(progressBase_ + line_, lastLine, Pass::Done);
    case Pass::NormalBlocks8:
        return EndOfLine(line_ / 2 + progressBase_, lastLine, Pass::NormalBlocks4);
    default:
        return EndOfLine(progressBase_ + 4 * line_, lastLine, Pass::Done);
    }
}

void Scanner::PaintLines(int first, int end, int from, int to) {
    switch (pass_) {
    case Pass::Preview:
        PaintPreview(first, end, from, to);
        break;
    case Pass::None:
        PaintNone(first, end, from, to);
        break;
    case Pass::NormalBlocks8:
        PaintNormal8(first, end, from, to);
        break;
    default:
        PaintNormal4(first, end, from, to);
        break;
    }
}

void Scanner::StartRefinement() {
    line_ = position_ = paintedLines_ = 0;
    carriedA_ = carriedB_ = carriedC_ = White;
    switch (refinement_) {
    case Refinement::None:
        progressBase_ = image_.Width() / 8 + image_.Width() / 64;
        pass_ = Pass::None;
        break;
    case Refinement::Normal:
        pass_ = Pass::NormalBlocks8;
        break;
    case Refinement::Turbo:
        pass_ = Pass::TurboBlocks8;
        break;
    }
}

ScanReport Scanner::EndOfLine(std::int32_t checkValue, int lastLine, Pass next) {
    ScanReport report;
    report.Check = true;
    report.CheckValue = checkValue;
    position_ = 0;
    if (line_++ < lastLine) return report;
    line_ = paintedLines_ = 0;
    pass_ = next;
    if (next == Pass::NormalBlocks4 || next == Pass::TurboBlocks4)
        progressBase_ = image_.Width() / 8 + image_.Width() / 64;
    if (next == Pass::Done) report.Finished = true;
    return report;
}

void Scanner::ComputeColors() {
    const std::size_t first = colors_.size();
    colors_.resize(requests_.size());
    pending_.clear();
    mirrored_.clear();
    batchKeys_.Clear();
    for (std::size_t k = first; k < requests_.size(); ++k) {
        if (!mirrorReuse_) {
            pending_.push_back(k);
            continue;
        }
        // A point whose imaginary coordinate is, bit for bit, the negation of another's (and
        // whose real coordinate is the same) has the same kernel result: its orbit is the
        // mirror image.
        const PointBits key = PointBits::Of(requests_[k].re, requests_[k].im);
        if (const std::size_t* twin = batchKeys_.Find(key.Mirror())) {
            mirrored_.push_back({k, *twin});
        } else {
            batchKeys_.Insert(key, k);
            pending_.push_back(k);
        }
    }
    ComputePending();
    for (const auto& [copy, source] : mirrored_)
        colors_[copy] = colors_[source];
}

void Scanner::ComputePending() {
    const std::size_t count = pending_.size();
    pointsComputed_ += count;
    batch_.resize(count);
    batchIndexes_.resize(count);
    for (std::size_t n = 0; n < count; ++n)
        batch_[n] = {requests_[pending_[n]].re, requests_[pending_[n]].im};
    std::atomic<std::uint64_t> passes{0}, proofs{0};
    if (kernel_ == KernelChoice::Plain) {
        pool_.ForEach(count, [&](std::size_t n) {
            const OrbitResult orbit =
                IterateOrbit(values_, batch_[n].re, batch_[n].im, CycleCheck::Off);
            batchIndexes_[n] = ColorIndex(values_, orbit);
            passes += static_cast<std::uint64_t>(orbit.Passes);
        });
    } else {
        // Every thread feeds its kernel loop from one queue, point by point, so the loop's
        // two lanes stay busy until the batch is nearly done and the threads end together.
        PointQueue queue(count);
        const std::size_t threads = std::min<std::size_t>(pool_.Threads(), (count + 1) / 2);
        pool_.ForEach(threads, [&](std::size_t) {
            const KernelTally tally = IteratePoints(values_, batch_, batchIndexes_, queue);
            passes += tally.Passes;
            proofs += tally.Proofs;
        });
    }
    tally_.Passes += passes;
    tally_.Proofs += proofs;
    for (std::size_t n = 0; n < count; ++n)
        colors_[pending_[n]] = palette_[batchIndexes_[n]];
}

int Scanner::PaintPoint(double re, double im, int x, int y, int width, int height) {
    if (x >= image_.Width() || y >= image_.Height() || x + width <= 0 || y + height <= 0) return -1;
    const int request = static_cast<int>(requests_.size());
    requests_.push_back({re, im});
    paints_.push_back({x, y, width, height, request, 0});
    return request;
}

void Scanner::ApplyPaints() {
    // The rectangles are disjoint, so a big group's are shared among the threads.
    constexpr std::size_t PaintsPerTask = 4096;
    pool_.ForEach((paints_.size() + PaintsPerTask - 1) / PaintsPerTask, [&](std::size_t task) {
        const std::size_t end = std::min(paints_.size(), (task + 1) * PaintsPerTask);
        for (std::size_t k = task * PaintsPerTask; k < end; ++k) {
            const Paint& p = paints_[k];
            const Color color = p.request >= 0 ? colors_[p.request] : p.color;
            if (p.width == 1 && p.height == 1)
                image_.Set(p.x, p.y, color);
            else
                image_.Fill(p.x, p.y, p.width, p.height, color);
        }
    });
}

// Pass 1: the colour of pixel (16 bx, 16 by) fills its 16 x 16 block, block row by block row.
void Scanner::PaintPreview(int first, int end, int from, int to) {
    requests_.clear();
    colors_.clear();
    paints_.clear();
    for (int by = first; by < end; ++by)
        for (int bx = from; bx < to; ++bx)
            PaintPoint(view_.PixelRe(bx * PreviewBlock), view_.PixelImNeg(by * PreviewBlock),
                       bx * PreviewBlock, by * PreviewBlock, PreviewBlock, PreviewBlock);
    ComputeColors();
    ApplyPaints();
}

// None: every pixel of the columns but those the preview computed exactly.
void Scanner::PaintNone(int first, int end, int from, int to) {
    requests_.clear();
    colors_.clear();
    paints_.clear();
    for (int x = first; x < end; ++x) {
        const double re = view_.PixelRe(x);
        for (int y = from; y < to; ++y)
            if (x % PreviewBlock != 0 || y % PreviewBlock != 0)
                PaintPoint(re, view_.PixelImNeg(y), x, y, 1, 1);
    }
    ComputeColors();
    ApplyPaints();
}

// Normal, pass 2: 8 x 8 blocks. A block is kept when its corner, the carried A and B of the
// block above, the new A and the new B agree, B being the exact colour of the inner point
// (x+4, y+4). The decisions read only the block's corner, B and the pixel (x-4, y+4), which
// the block to the left fills with its B when it is refined; so every B is computed first, the
// B fills are made as the decisions go, and the other points wait for one batch at the end.
void Scanner::PaintNormal8(int first, int end, int from, int to) {
    requests_.clear();
    colors_.clear();
    for (int bx = first; bx < end; ++bx) {
        const double re4 = StepFrom(view_.PixelRe(8 * bx), 4, view_.XStep);
        for (int by = from; by < to; ++by)
            requests_.push_back({re4, StepFrom(view_.PixelImNeg(8 * by), 4, view_.YStep)});
    }
    ComputeColors();
    inner_.swap(colors_);

    requests_.clear();
    colors_.clear();
    paints_.clear();
    std::size_t k = 0;
    for (int bx = first; bx < end; ++bx) {
        const int x = 8 * bx;
        const double reX = view_.PixelRe(x);
        const double re4 = StepFrom(reX, 4, view_.XStep);
        if (from == 0) carriedA_ = carriedB_ = White;
        for (int by = from; by < to; ++by) {
            const int y = 8 * by;
            const Color c0 = image_.Get(x, y), c1 = carriedA_, c2 = carriedB_;
            carriedA_ = image_.Get(x - 4, y + 4);
            carriedB_ = inner_[k++];
            if (c0 != White && c0 == c1 && c1 == c2 && c2 == carriedA_ && carriedA_ == carriedB_)
                continue;
            const double imY = view_.PixelImNeg(y);
            PaintPoint(reX, imY, x, y, 4, 4);
            PaintPoint(re4, imY, x + 4, y, 4, 4);
            PaintPoint(reX, StepFrom(imY, 4, view_.YStep), x, y + 4, 4, 4);
            image_.Fill(x + 4, y + 4, 4, 4, carriedB_);
        }
    }
    ComputeColors();
    ApplyPaints();
}

// Normal, pass 3: 4 x 2 blocks in two halves, with the exact colours B of (x+1, y+1) and C of
// (x+3, y+1) computed for every block. As in pass 2, a decision reads only pixels of its own
// block, B, C and the pixel (x-1, y+1), which the block to the left sets to its C.
void Scanner::PaintNormal4(int first, int end, int from, int to) {
    requests_.clear();
    colors_.clear();
    for (int bx = first; bx < end; ++bx) {
        const double reX = view_.PixelRe(4 * bx);
        const double re1 = StepFrom(reX, 1, view_.XStep), re3 = StepFrom(reX, 3, view_.XStep);
        for (int by = from; by < to; ++by) {
            const double im1 = StepFrom(view_.PixelImNeg(2 * by), 1, view_.YStep);
            requests_.push_back({re1, im1});
            requests_.push_back({re3, im1});
        }
    }
    ComputeColors();
    inner_.swap(colors_);

    requests_.clear();
    colors_.clear();
    paints_.clear();
    std::size_t k = 0;
    for (int bx = first; bx < end; ++bx) {
        const int x = 4 * bx;
        const double reX = view_.PixelRe(x);
        const double re1 = StepFrom(reX, 1, view_.XStep);
        const double re2 = StepFrom(reX, 2, view_.XStep);
        const double re3 = StepFrom(reX, 3, view_.XStep);
        if (from == 0) carriedA_ = carriedB_ = carriedC_ = White;
        for (int by = from; by < to; ++by) {
            const int y = 2 * by;
            const Color c0 = image_.Get(x, y), c1 = carriedA_, c2 = carriedB_, c3 = carriedC_;
            carriedA_ = image_.Get(x - 1, y + 1);
            carriedB_ = inner_[k++];
            carriedC_ = inner_[k++];
            const Color g = image_.Get(x + 2, y);
            const double imY = view_.PixelImNeg(y);
            const double im1 = StepFrom(imY, 1, view_.YStep);
            if (!(c0 != White && c0 == g && g == c1 && c1 == c2 && c2 == carriedA_ &&
                  carriedA_ == carriedB_)) {
                PaintPoint(reX, imY, x, y, 1, 1);
                PaintPoint(re1, imY, x + 1, y, 1, 1);
                PaintPoint(reX, im1, x, y + 1, 1, 1);
                image_.Set(x + 1, y + 1, carriedB_);
            }
            if (!(g != White && g == c2 && c2 == c3 && c3 == carriedB_ && carriedB_ == carriedC_)) {
                PaintPoint(re2, imY, x + 2, y, 1, 1);
                PaintPoint(re3, imY, x + 3, y, 1, 1);
                PaintPoint(re2, im1, x + 2, y + 1, 1, 1);
                image_.Set(x + 3, y + 1, carriedC_);
            }
        }
    }
    ComputeColors();
    ApplyPaints();
}

ScanReport Scanner::AdvanceTurbo8(int maxItems) {
    const int bx = line_, x = 8 * bx;
    const int blockRows = (image_.Height() - 1) / 8 + 1;
    const int first = position_, end = position_ + std::min(maxItems, blockRows - position_);
    const double reX = view_.PixelRe(x);
    const double re4 = StepFrom(reX, 4, view_.XStep);

    requests_.clear();
    colors_.clear();
    paints_.clear();
    for (int by = first; by < end; ++by) {
        const int y = 8 * by;
        const Color c0 = image_.Get(x, y);
        if (c0 != White && c0 == image_.Get(x - 4, y - 4) && c0 == image_.Get(x + 8, y - 4) &&
            c0 == image_.Get(x - 4, y + 8) && c0 == image_.Get(x + 8, y + 8))
            continue;
        const double imY = view_.PixelImNeg(y);
        const double im4 = StepFrom(imY, 4, view_.YStep);
        PaintPoint(reX, imY, x, y, 4, 4);
        PaintPoint(re4, imY, x + 4, y, 4, 4);
        PaintPoint(reX, im4, x, y + 4, 4, 4);
        PaintPoint(re4, im4, x + 4, y + 4, 4, 4);
    }
    ComputeColors();
    ApplyPaints();

    position_ = end;
    if (position_ < blockRows) return {};
    return EndOfLine(bx / 2 + progressBase_, (image_.Width() - 1) / 8, Pass::TurboBlocks4);
}

// Turbo, pass 3: 4 x 2 blocks in two halves. One sample, b = (x+2, y-1), lies in the block
// above, whose right half may just have been refined in this chunk: its colour is then the
// exact colour of that point, and when a decision really depends on it the pending points are
// computed first.
ScanReport Scanner::AdvanceTurbo4(int maxItems) {
    const int bx = line_, x = 4 * bx;
    const int blockRows = (image_.Height() - 1) / 2 + 1;
    const int first = position_, end = position_ + std::min(maxItems, blockRows - position_);
    const double reX = view_.PixelRe(x);
    const double re1 = StepFrom(reX, 1, view_.XStep);
    const double re2 = StepFrom(reX, 2, view_.XStep);
    const double re3 = StepFrom(reX, 3, view_.XStep);

    requests_.clear();
    colors_.clear();
    paints_.clear();
    int pendingAbove = -1; // request painting (x+2, y-1), when the block above refined it
    for (int by = first; by < end; ++by) {
        const int y = 2 * by;
        const Color c0 = image_.Get(x, y), g = image_.Get(x + 2, y);
        const Color a = image_.Get(x - 1, y - 1), c = image_.Get(x + 4, y - 1);
        const Color d = image_.Get(x - 1, y + 2), e = image_.Get(x + 2, y + 2);
        const Color f = image_.Get(x + 4, y + 2);
        const int above = pendingAbove;
        const auto b = [&]() -> Color {
            if (above < 0) return image_.Get(x + 2, y - 1);
            if (above >= static_cast<int>(colors_.size())) ComputeColors();
            return colors_[above];
        };
        const bool keepLeft = c0 != White && c0 == g && c0 == a && c0 == d && c0 == e && b() == c0;
        const bool keepRight = g != White && g == c && g == e && g == f && b() == g;

        const double imY = view_.PixelImNeg(y);
        const double im1 = StepFrom(imY, 1, view_.YStep);
        if (!keepLeft) {
            PaintPoint(reX, imY, x, y, 1, 1);
            PaintPoint(re1, imY, x + 1, y, 1, 1);
            PaintPoint(reX, im1, x, y + 1, 1, 1);
            PaintPoint(re1, im1, x + 1, y + 1, 1, 1);
        }
        pendingAbove = -1;
        if (!keepRight) {
            PaintPoint(re2, imY, x + 2, y, 1, 1);
            PaintPoint(re3, imY, x + 3, y, 1, 1);
            pendingAbove = PaintPoint(re2, im1, x + 2, y + 1, 1, 1);
            PaintPoint(re3, im1, x + 3, y + 1, 1, 1);
        }
    }
    ComputeColors();
    ApplyPaints();

    position_ = end;
    if (position_ < blockRows) return {};
    return EndOfLine(progressBase_ + x, (image_.Width() - 1) / 4, Pass::Done);
}
