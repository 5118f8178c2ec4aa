// The scan: preview, then None, Normal or Turbo refinement. Decisions are made in the order the
// passes define; the kernel calls they need are gathered into batches that every thread of the
// pool computes while the scanner goes on deciding, so the picture is the same for every thread
// count and every unit size.
#include "core/engine/Scanner.h"

#include "core/deep/DeepView.h"
#include "core/engine/Kernel.h"

#include <algorithm>
#include <deque>

namespace {

constexpr int PreviewBlock = 16;
// The most points a group of lines asks for at once: enough to keep the threads busy, few
// enough for the mirror table to stay in the cache.
constexpr int MostPointsPerGroup = 1 << 14;
// How many groups are handed in ahead of the one being decided or painted: the threads always
// have points to compute while the scanner decides, and the groups in flight stay small.
constexpr std::size_t GroupsAhead = 3;

} // namespace

Scanner::Scanner(ImageBuffer& image, const WorkingValues& values, const ViewMapping& view,
                 std::span<const Color> palette, Refinement refinement, WorkerPool& pool,
                 KernelChoice kernel)
    : image_(image), values_(values), deep_(view.Deep),
      // On the deep path the scan works on the pixels' offsets from the centre.
      view_(deep_ ? deep_->Offsets() : view), palette_(palette), refinement_(refinement),
      stream_(pool, values_, kernel, deep_.get()),
      // Mirror images share results only when the starting value is real (Mandelbrot mode with
      // a zero perturbation imaginary part), and looking them up pays only when the view's rows
      // really come in mirrored pairs. Offsets from a centre are no mirror images of each other.
      mirrorReuse_(!deep_ && kernel == KernelChoice::Fast && !values.JuliaMode &&
                   values.PerturbIm == 0.0 && RowsMirrorEachOther(view)) {}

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
            // Whole lines: as many as the unit allows.
            const int lines = std::min(maxItems / itemsPerLine, lastLine - line_ + 1);
            const int linesPerGroup =
                std::max(1, MostPointsPerGroup / (pointsPerItem * itemsPerLine));
            PaintLines(line_, line_ + lines, 0, itemsPerLine, linesPerGroup);
            paintedLines_ = line_ + lines;
        } else {
            const int end = position_ + std::min(maxItems, itemsPerLine - position_);
            PaintLines(line_, line_ + 1, position_, end, 1);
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

// Each group's decisions wait for its inner points only, which were asked for a few groups
// ahead; the points the decisions ask for are painted once they are back, a few groups later.
// Nothing a decision reads is painted by those points (see the passes below), so the threads
// compute while the next groups are decided and the picture is what one group at a time gives.
void Scanner::PaintLines(int first, int end, int from, int to, int linesPerGroup) {
    stream_.Run([&] {
        std::deque<PointGroup> deciding, painting;
        int asked = first;
        while (asked < end || !deciding.empty()) {
            while (asked < end && deciding.size() < GroupsAhead) {
                PointGroup& lines = deciding.emplace_back();
                lines.first = asked;
                lines.end = asked = std::min(end, asked + linesPerGroup);
                AskInnerPoints(lines, from, to);
                HandIn(lines);
            }
            CollectColors(deciding.front());
            PointGroup& group = painting.emplace_back();
            DecideLines(deciding.front(), from, to, group);
            HandIn(group);
            deciding.pop_front();
            while (!painting.empty() &&
                   (painting.size() > GroupsAhead || ColorsBack(painting.front()))) {
                CollectColors(painting.front());
                ApplyPaints(painting.front());
                painting.pop_front();
            }
        }
        for (PointGroup& group : painting) {
            CollectColors(group);
            ApplyPaints(group);
        }
    });
}

void Scanner::AskInnerPoints(PointGroup& lines, int from, int to) {
    switch (pass_) {
    case Pass::NormalBlocks8:
        // B: the exact colour of (x+4, y+4) of every block.
        for (int bx = lines.first; bx < lines.end; ++bx) {
            const double re4 = StepFrom(view_.PixelRe(8 * bx), 4, view_.XStep);
            for (int by = from; by < to; ++by)
                lines.requests.push_back({re4, StepFrom(view_.PixelImNeg(8 * by), 4, view_.YStep)});
        }
        break;
    case Pass::NormalBlocks4:
        // B and C: the exact colours of (x+1, y+1) and (x+3, y+1) of every block.
        for (int bx = lines.first; bx < lines.end; ++bx) {
            const double reX = view_.PixelRe(4 * bx);
            const double re1 = StepFrom(reX, 1, view_.XStep), re3 = StepFrom(reX, 3, view_.XStep);
            for (int by = from; by < to; ++by) {
                const double im1 = StepFrom(view_.PixelImNeg(2 * by), 1, view_.YStep);
                lines.requests.push_back({re1, im1});
                lines.requests.push_back({re3, im1});
            }
        }
        break;
    default:
        break;
    }
}

void Scanner::DecideLines(const PointGroup& lines, int from, int to, PointGroup& group) {
    switch (pass_) {
    case Pass::Preview:
        DecidePreview(lines, from, to, group);
        break;
    case Pass::None:
        DecideNone(lines, from, to, group);
        break;
    case Pass::NormalBlocks8:
        DecideNormal8(lines, from, to, group);
        break;
    default:
        DecideNormal4(lines, from, to, group);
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

void Scanner::HandIn(PointGroup& group) {
    const std::size_t first = group.colors.size();
    group.colors.resize(group.requests.size());
    group.pending.clear();
    group.mirrored.clear();
    batchKeys_.Clear();
    for (std::size_t k = first; k < group.requests.size(); ++k) {
        if (!mirrorReuse_) {
            group.pending.push_back(k);
            continue;
        }
        // A point whose imaginary coordinate is, bit for bit, the negation of another's (and
        // whose real coordinate is the same) has the same kernel result: its orbit is the
        // mirror image.
        const PointRequest& request = group.requests[k];
        const PointBits key = PointBits::Of(request.re, request.im);
        if (const std::size_t* twin = batchKeys_.Find(key.Mirror())) {
            group.mirrored.push_back({k, *twin});
        } else {
            batchKeys_.Insert(key, k);
            group.pending.push_back(k);
        }
    }
    group.inStream = !group.pending.empty();
    if (!group.inStream) return;
    pointsComputed_ += group.pending.size();
    std::vector<PlanePoint> points(group.pending.size());
    for (std::size_t n = 0; n < points.size(); ++n)
        points[n] = {group.requests[group.pending[n]].re, group.requests[group.pending[n]].im};
    group.batch = stream_.Add(std::move(points));
}

void Scanner::CollectColors(PointGroup& group) {
    if (group.inStream) {
        const std::vector<std::uint16_t> indexes = stream_.Take(group.batch);
        for (std::size_t n = 0; n < indexes.size(); ++n)
            group.colors[group.pending[n]] = palette_[indexes[n]];
        for (const auto& [copy, source] : group.mirrored)
            group.colors[copy] = group.colors[source];
        group.inStream = false;
    }
    group.known = group.colors.size();
}

void Scanner::ComputeColors(PointGroup& group) {
    HandIn(group);
    CollectColors(group);
}

bool Scanner::ColorsBack(const PointGroup& group) const {
    return !group.inStream || stream_.Computed(group.batch);
}

int Scanner::PaintPoint(PointGroup& group, double re, double im, int x, int y, int width,
                        int height) {
    if (x >= image_.Width() || y >= image_.Height() || x + width <= 0 || y + height <= 0) return -1;
    const int request = static_cast<int>(group.requests.size());
    group.requests.push_back({re, im});
    group.paints.push_back({x, y, width, height, request, 0});
    return request;
}

void Scanner::ApplyPaints(const PointGroup& group) {
    for (const Paint& p : group.paints) {
        const Color color = p.request >= 0 ? group.colors[p.request] : p.color;
        if (p.width == 1 && p.height == 1)
            image_.Set(p.x, p.y, color);
        else
            image_.Fill(p.x, p.y, p.width, p.height, color);
    }
}

// Pass 1: the colour of pixel (16 bx, 16 by) fills its 16 x 16 block, block row by block row.
void Scanner::DecidePreview(const PointGroup& lines, int from, int to, PointGroup& group) {
    for (int by = lines.first; by < lines.end; ++by)
        for (int bx = from; bx < to; ++bx)
            PaintPoint(group, view_.PixelRe(bx * PreviewBlock), view_.PixelImNeg(by * PreviewBlock),
                       bx * PreviewBlock, by * PreviewBlock, PreviewBlock, PreviewBlock);
}

// None: every pixel of the columns but those the preview computed exactly.
void Scanner::DecideNone(const PointGroup& lines, int from, int to, PointGroup& group) {
    for (int x = lines.first; x < lines.end; ++x) {
        const double re = view_.PixelRe(x);
        for (int y = from; y < to; ++y)
            if (x % PreviewBlock != 0 || y % PreviewBlock != 0)
                PaintPoint(group, re, view_.PixelImNeg(y), x, y, 1, 1);
    }
}

// Normal, pass 2: 8 x 8 blocks. A block is kept when its corner, the carried A and B of the
// block above, the new A and the new B agree, B being the exact colour of the inner point
// (x+4, y+4). The decisions read only the block's corner, B and the pixel (x-4, y+4), which
// the block to the left fills with its B when it is refined; so every B is computed first, the
// B fills are made as the decisions go, and the other points are painted whenever they are
// back.
void Scanner::DecideNormal8(const PointGroup& lines, int from, int to, PointGroup& group) {
    std::size_t k = 0;
    for (int bx = lines.first; bx < lines.end; ++bx) {
        const int x = 8 * bx;
        const double reX = view_.PixelRe(x);
        const double re4 = StepFrom(reX, 4, view_.XStep);
        if (from == 0) carriedA_ = carriedB_ = White;
        for (int by = from; by < to; ++by) {
            const int y = 8 * by;
            const Color c0 = image_.Get(x, y), c1 = carriedA_, c2 = carriedB_;
            carriedA_ = image_.Get(x - 4, y + 4);
            carriedB_ = lines.colors[k++];
            if (c0 != White && c0 == c1 && c1 == c2 && c2 == carriedA_ && carriedA_ == carriedB_)
                continue;
            const double imY = view_.PixelImNeg(y);
            PaintPoint(group, reX, imY, x, y, 4, 4);
            PaintPoint(group, re4, imY, x + 4, y, 4, 4);
            PaintPoint(group, reX, StepFrom(imY, 4, view_.YStep), x, y + 4, 4, 4);
            image_.Fill(x + 4, y + 4, 4, 4, carriedB_);
        }
    }
}

// Normal, pass 3: 4 x 2 blocks in two halves, with the exact colours B of (x+1, y+1) and C of
// (x+3, y+1) computed for every block. As in pass 2, a decision reads only pixels of its own
// block, B, C and the pixel (x-1, y+1), which the block to the left sets to its C.
void Scanner::DecideNormal4(const PointGroup& lines, int from, int to, PointGroup& group) {
    std::size_t k = 0;
    for (int bx = lines.first; bx < lines.end; ++bx) {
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
            carriedB_ = lines.colors[k++];
            carriedC_ = lines.colors[k++];
            const Color g = image_.Get(x + 2, y);
            const double imY = view_.PixelImNeg(y);
            const double im1 = StepFrom(imY, 1, view_.YStep);
            if (!(c0 != White && c0 == g && g == c1 && c1 == c2 && c2 == carriedA_ &&
                  carriedA_ == carriedB_)) {
                PaintPoint(group, reX, imY, x, y, 1, 1);
                PaintPoint(group, re1, imY, x + 1, y, 1, 1);
                PaintPoint(group, reX, im1, x, y + 1, 1, 1);
                image_.Set(x + 1, y + 1, carriedB_);
            }
            if (!(g != White && g == c2 && c2 == c3 && c3 == carriedB_ && carriedB_ == carriedC_)) {
                PaintPoint(group, re2, imY, x + 2, y, 1, 1);
                PaintPoint(group, re3, imY, x + 3, y, 1, 1);
                PaintPoint(group, re2, im1, x + 2, y + 1, 1, 1);
                image_.Set(x + 3, y + 1, carriedC_);
            }
        }
    }
}

ScanReport Scanner::AdvanceTurbo8(int maxItems) {
    const int bx = line_, x = 8 * bx;
    const int blockRows = (image_.Height() - 1) / 8 + 1;
    const int first = position_, end = position_ + std::min(maxItems, blockRows - position_);
    const double reX = view_.PixelRe(x);
    const double re4 = StepFrom(reX, 4, view_.XStep);

    stream_.Run([&] {
        PointGroup group;
        for (int by = first; by < end; ++by) {
            const int y = 8 * by;
            const Color c0 = image_.Get(x, y);
            if (c0 != White && c0 == image_.Get(x - 4, y - 4) && c0 == image_.Get(x + 8, y - 4) &&
                c0 == image_.Get(x - 4, y + 8) && c0 == image_.Get(x + 8, y + 8))
                continue;
            const double imY = view_.PixelImNeg(y);
            const double im4 = StepFrom(imY, 4, view_.YStep);
            PaintPoint(group, reX, imY, x, y, 4, 4);
            PaintPoint(group, re4, imY, x + 4, y, 4, 4);
            PaintPoint(group, reX, im4, x, y + 4, 4, 4);
            PaintPoint(group, re4, im4, x + 4, y + 4, 4, 4);
        }
        ComputeColors(group);
        ApplyPaints(group);
    });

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

    stream_.Run([&] {
        PointGroup group;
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
                if (static_cast<std::size_t>(above) >= group.known) ComputeColors(group);
                return group.colors[above];
            };
            const bool keepLeft =
                c0 != White && c0 == g && c0 == a && c0 == d && c0 == e && b() == c0;
            const bool keepRight = g != White && g == c && g == e && g == f && b() == g;

            const double imY = view_.PixelImNeg(y);
            const double im1 = StepFrom(imY, 1, view_.YStep);
            if (!keepLeft) {
                PaintPoint(group, reX, imY, x, y, 1, 1);
                PaintPoint(group, re1, imY, x + 1, y, 1, 1);
                PaintPoint(group, reX, im1, x, y + 1, 1, 1);
                PaintPoint(group, re1, im1, x + 1, y + 1, 1, 1);
            }
            pendingAbove = -1;
            if (!keepRight) {
                PaintPoint(group, re2, imY, x + 2, y, 1, 1);
                PaintPoint(group, re3, imY, x + 3, y, 1, 1);
                pendingAbove = PaintPoint(group, re2, im1, x + 2, y + 1, 1, 1);
                PaintPoint(group, re3, im1, x + 3, y + 1, 1, 1);
            }
        }
        ComputeColors(group);
        ApplyPaints(group);
    });

    position_ = end;
    if (position_ < blockRows) return {};
    return EndOfLine(progressBase_ + x, (image_.Width() - 1) / 4, Pass::Done);
}
