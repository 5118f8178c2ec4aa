// The scan: the batched, chunked, multi-threaded scanner must paint exactly what a plain
// one-point-at-a-time transcription of the passes paints, for every thread count.
#include "core/engine/Scanner.h"

#include "core/engine/EngineLimits.h"
#include "core/engine/Kernel.h"
#include "core/engine/Palette.h"
#include "core/engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// The name is used only in failure messages. The palette is looked up by name when the test builds
// it.
struct Scene {
    const char* name;
    WorkingValues values;
    ViewMapping view;
    const char* palette;
};

// Negates the imaginary centre, as the intake does, so the scenes use the same convention as
// PrepareView.
ViewMapping View(double centerRe, double centerIm, double magnification, int width, int height,
                 double aspect = 1.0) {
    ViewMapping v;
    v.CenterRe = centerRe;
    v.CenterIm = -centerIm;
    v.Magnification = magnification;
    v.AspectRatio = aspect;
    v.ImageWidth = width;
    v.ImageHeight = height;
    // Must run after the fields are set, because the steps are derived from them.
    v.ComputeSteps();
    return v;
}

// Every scene uses bailout 4. WithDerivedValues fills in the rest of WorkingValues from the limit,
// rule and formula.
WorkingValues Values(int limit, FormulaPower formula = FormulaPower::Square,
                     ColourRule rule = ColourRule::Iterations) {
    return WithDerivedValues(
        {.IterLimit = limit, .Bailout = 4.0, .ColorByMode = rule, .FormulaKind = formula});
}

// Sizes that are not multiples of 16 (such as 61 x 47 and 83 x 70) leave partial blocks at the
// right and bottom edges. Exactly 20 x 20 gives a single partial preview block in each direction.
std::vector<Scene> Scenes() {
    std::vector<Scene> scenes;
    scenes.push_back(
        {"default view, odd size", Values(100), View(-0.75, 0, 0.4, 61, 47), "Standard"});
    scenes.push_back({"20 x 20", Values(50), View(-0.75, 0, 0.4, 20, 20), "Rainbow"});
    scenes.push_back(
        {"boundary zoom", Values(500), View(-0.7436, 0.1318, 300, 83, 70), "Smoothness"});
    scenes.push_back({"white outside", Values(60), View(-0.5, 0, 0.5, 70, 50), "Binary"});
    Scene julia{"Julia z^3, R.^2+I.^2 (mod)",
                Values(200, FormulaPower::Cube, ColourRule::ModulusSquared),
                View(0, 0, 0.35, 64, 66, 1.3), "Plasma"};
    // The Julia fields are set on the returned values after WithDerivedValues has run.
    julia.values.JuliaMode = true;
    julia.values.PerturbRe = 0.4;
    julia.values.PerturbIm = 0.1;
    scenes.push_back(julia);
    scenes.push_back({"seahorse valley", Values(1000, FormulaPower::Square, ColourRule::Iterations),
                      View(-0.745, 0.113, 60, 130, 98), "Deep Sea"});
    Scene uniform{"inside only", Values(40), View(-0.1, 0.05, 20, 48, 40), "Amber"};
    scenes.push_back(uniform);
    return scenes;
}

// A plain transcription of the passes: one kernel call at a time, painted as soon as computed.
class ReferenceScan {
public:
    // Runs the preview and then exactly one pass set, in that order. Each ColorAt calls the kernel
    // directly and paints at once, so later skip decisions read colours that earlier steps
    // painted.
    ReferenceScan(const Scene& s, const std::vector<Color>& palette, Refinement refinement)
        : s_(s), palette_(palette) {
        image.Resize(s.view.ImageWidth, s.view.ImageHeight);
        Preview();
        if (refinement == Refinement::None) NonePass();
        if (refinement == Refinement::Normal) Normal();
        if (refinement == Refinement::Turbo) Turbo();
    }
    // The picture every scanner run is compared against, pixel for pixel.
    ImageBuffer image;

private:
    // The kernel's result is used directly as the palette index.
    Color ColorAt(double re, double im) { return palette_[IteratePoint(s_.values, re, im)]; }
    double Re(int x) { return s_.view.PixelRe(x); }
    double Im(int y) { return s_.view.PixelImNeg(y); }
    // Sub-points are reached with StepFrom from the block corner's coordinate, not with PixelRe of
    // the sub-pixel. Because pixels are compared exactly, any other rounding path could change a
    // colour.
    double Right(double re, int k) { return StepFrom(re, k, s_.view.XStep); }
    double Down(double im, int j) { return StepFrom(im, j, s_.view.YStep); }
    int W() const { return image.Width(); }
    int H() const { return image.Height(); }
    // Neighbour reads such as x-4 or y-4 on the first block row or column pass coordinates outside
    // the picture to ImageBuffer::Get.
    Color P(int x, int y) const { return image.Get(x, y); }

    // One kernel point per 16 x 16 block, at its top-left corner, fills the whole block. A width
    // of 61 gives (61-1)/16 + 1 = 4 block columns.
    void Preview() {
        for (int by = 0; by <= (H() - 1) / 16; ++by)
            for (int bx = 0; bx <= (W() - 1) / 16; ++bx)
                image.Fill(16 * bx, 16 * by, 16, 16, ColorAt(Re(16 * bx), Im(16 * by)));
    }
    // Column by column, every pixel except the preview corners, which already hold their exact
    // colour. A 20 x 20 picture gives 400 - 4 = 396 points.
    void NonePass() {
        for (int x = 0; x < W(); ++x)
            for (int y = 0; y < H(); ++y)
                if (x % 16 != 0 || y % 16 != 0) image.Set(x, y, ColorAt(Re(x), Im(y)));
    }
    // Stage one works on an 8 x 8 grid split into 4 x 4 quarters. Stage two works on 4 x 2 cells
    // split into single pixels. Both go column by column, top to bottom.
    void Normal() {
        for (int bx = 0; bx <= (W() - 1) / 8; ++bx) {
            // a and b carry values from the block above. Resetting them to White at each column
            // start means the first block can never be skipped, because a skip needs a non-White
            // corner that equals them.
            Color a = White, b = White;
            for (int by = 0; by <= (H() - 1) / 8; ++by) {
                const int x = 8 * bx, y = 8 * by;
                const double re = Re(x), im = Im(y);
                const Color c0 = P(x, y), c1 = a, c2 = b;
                // a is an already painted pixel below-left of this block, and b is a freshly
                // computed centre colour. These become the next block's c1 and c2.
                a = P(x - 4, y + 4);
                b = ColorAt(Right(re, 4), Down(im, 4));
                // White never counts as uniform, so a run of White blocks is always refined.
                if (c0 != White && c0 == c1 && c0 == c2 && c0 == a && c0 == b) continue;
                image.Fill(x, y, 4, 4, ColorAt(re, im));
                image.Fill(x + 4, y, 4, 4, ColorAt(Right(re, 4), im));
                image.Fill(x, y + 4, 4, 4, ColorAt(re, Down(im, 4)));
                // The centre colour already computed for the decision is reused for this quarter
                // rather than computed again.
                image.Fill(x + 4, y + 4, 4, 4, b);
            }
        }
        // Each step covers two 2 x 2 cells: the left one at x and the right one at x + 2.
        for (int bx = 0; bx <= (W() - 1) / 4; ++bx) {
            Color a = White, b = White, c = White;
            for (int by = 0; by <= (H() - 1) / 2; ++by) {
                const int x = 4 * bx, y = 2 * by;
                const double re = Re(x), im = Im(y);
                const Color c0 = P(x, y), c1 = a, c2 = b, c3 = c;
                a = P(x - 1, y + 1);
                b = ColorAt(Right(re, 1), Down(im, 1));
                c = ColorAt(Right(re, 3), Down(im, 1));
                // Read before any Set in this step, so both decisions use stage-one colours.
                const Color g = P(x + 2, y);
                if (!(c0 != White && c0 == g && c0 == c1 && c0 == c2 && c0 == a && c0 == b)) {
                    image.Set(x, y, ColorAt(re, im));
                    image.Set(x + 1, y, ColorAt(Right(re, 1), im));
                    image.Set(x, y + 1, ColorAt(re, Down(im, 1)));
                    image.Set(x + 1, y + 1, b);
                }
                // The right cell is judged against the previous step's b and c and this step's b
                // and c.
                if (!(g != White && g == c2 && g == c3 && g == b && g == c)) {
                    image.Set(x + 2, y, ColorAt(Right(re, 2), im));
                    image.Set(x + 3, y, ColorAt(Right(re, 3), im));
                    image.Set(x + 2, y + 1, ColorAt(Right(re, 2), Down(im, 1)));
                    image.Set(x + 3, y + 1, c);
                }
            }
        }
    }
    // Unlike Normal, Turbo decides only from pixels already painted, four diagonal neighbours at
    // -4 and +8. When a block is refined, all four quarter colours are computed.
    void Turbo() {
        for (int bx = 0; bx <= (W() - 1) / 8; ++bx)
            for (int by = 0; by <= (H() - 1) / 8; ++by) {
                const int x = 8 * bx, y = 8 * by;
                const Color c0 = P(x, y);
                if (c0 != White && c0 == P(x - 4, y - 4) && c0 == P(x + 8, y - 4) &&
                    c0 == P(x - 4, y + 8) && c0 == P(x + 8, y + 8))
                    continue;
                const double re = Re(x), im = Im(y);
                image.Fill(x, y, 4, 4, ColorAt(re, im));
                image.Fill(x + 4, y, 4, 4, ColorAt(Right(re, 4), im));
                image.Fill(x, y + 4, 4, 4, ColorAt(re, Down(im, 4)));
                image.Fill(x + 4, y + 4, 4, 4, ColorAt(Right(re, 4), Down(im, 4)));
            }
        for (int bx = 0; bx <= (W() - 1) / 4; ++bx)
            for (int by = 0; by <= (H() - 1) / 2; ++by) {
                const int x = 4 * bx, y = 2 * by;
                // All eight neighbours are read before anything in this step is painted.
                const Color c0 = P(x, y), g = P(x + 2, y), a = P(x - 1, y - 1), b = P(x + 2, y - 1),
                            c = P(x + 4, y - 1), d = P(x - 1, y + 2), e = P(x + 2, y + 2),
                            f = P(x + 4, y + 2);
                const double re = Re(x), im = Im(y);
                if (!(c0 != White && c0 == g && c0 == a && c0 == b && c0 == d && c0 == e)) {
                    image.Set(x, y, ColorAt(re, im));
                    image.Set(x + 1, y, ColorAt(Right(re, 1), im));
                    image.Set(x, y + 1, ColorAt(re, Down(im, 1)));
                    image.Set(x + 1, y + 1, ColorAt(Right(re, 1), Down(im, 1)));
                }
                if (!(g != White && g == b && g == c && g == e && g == f)) {
                    image.Set(x + 2, y, ColorAt(Right(re, 2), im));
                    image.Set(x + 3, y, ColorAt(Right(re, 3), im));
                    image.Set(x + 2, y + 1, ColorAt(Right(re, 2), Down(im, 1)));
                    image.Set(x + 3, y + 1, ColorAt(Right(re, 3), Down(im, 1)));
                }
            }
    }

    // These are references, so the scene and palette must outlive the ReferenceScan. The tests
    // copy its image in the same expression.
    const Scene& s_;
    const std::vector<Color>& palette_;
};

std::vector<Color> PaletteFor(const Scene& s) {
    // The palette has ColorCount + PaletteSpareEntries entries, and MakePalette fills it by name.
    std::vector<Color> palette(s.values.ColorCount + PaletteSpareEntries);
    MakePalette(s.palette, s.values.ColorCount, palette);
    return palette;
}

// Calls Advance with the same unit limit until Finished. It can also collect every report and the
// kernel-point count.
ImageBuffer Scan(const Scene& s, const std::vector<Color>& palette, Refinement refinement,
                 WorkerPool& pool, int maxItems, std::vector<ScanReport>* reports = nullptr,
                 std::uint64_t* pointsComputed = nullptr) {
    ImageBuffer image;
    image.Resize(s.view.ImageWidth, s.view.ImageHeight);
    Scanner scanner(image, s.values, s.view, palette, refinement, pool);
    while (!scanner.Finished()) {
        const ScanReport report = scanner.Advance(maxItems);
        if (reports) reports->push_back(report);
    }
    if (pointsComputed) *pointsComputed = scanner.PointsComputed();
    return image;
}

TEST(Scanner, PaintsWhatThePlainPassesPaintForEveryThreadCountAndUnitSize) {
    // The pools are reused across scenes and modes, so anything a pool keeps between scans is
    // exercised as well.
    WorkerPool one(1), two(2), three(3), eight(8);
    for (const Scene& scene : Scenes()) {
        const auto palette = PaletteFor(scene);
        for (Refinement refinement : {Refinement::None, Refinement::Normal, Refinement::Turbo}) {
            const ImageBuffer expected = ReferenceScan(scene, palette, refinement).image;
            for (WorkerPool* pool : {&one, &two, &three, &eight})
                for (int maxItems : {1, 7, 1000000}) {
                    const ImageBuffer image = Scan(scene, palette, refinement, *pool, maxItems);
                    EXPECT_EQ(image.Pixels(), expected.Pixels())
                        << scene.name << ", mode " << static_cast<int>(refinement) << ", "
                        << pool->Threads() << " threads, units of " << maxItems;
                }
        }
    }
}

TEST(Scanner, BigPicturesDecidedWhileTheirPointsAreComputedPaintThePlainPassesPicture) {
    // Big enough for many groups of lines in every pass, so that the threads compute some
    // groups while later ones are decided: on the axis (mirror images shared), off it, and a
    // Julia set whose long inside orbits end groups unevenly.
    std::vector<Scene> scenes;
    scenes.push_back({"default view", Values(60), View(-0.75, 0, 0.4, 1024, 768), "Standard"});
    scenes.push_back(
        {"boundary zoom", Values(250), View(-0.7436, 0.1318, 300, 700, 520), "Rainbow"});
    Scene julia{"Julia", Values(400), View(0, 0, 0.35, 600, 450), "Plasma"};
    julia.values.JuliaMode = true;
    julia.values.PerturbRe = -0.745;
    julia.values.PerturbIm = 0.11;
    scenes.push_back(julia);
    WorkerPool one(1), two(2), three(3), eight(8);
    for (const Scene& scene : scenes) {
        const auto palette = PaletteFor(scene);
        // Turbo is left out for the big pictures.
        for (Refinement refinement : {Refinement::None, Refinement::Normal}) {
            const ImageBuffer expected = ReferenceScan(scene, palette, refinement).image;
            for (WorkerPool* pool : {&one, &two, &three, &eight})
                EXPECT_EQ(Scan(scene, palette, refinement, *pool, 1 << 30).Pixels(),
                          expected.Pixels())
                    << scene.name << ", mode " << static_cast<int>(refinement) << ", "
                    << pool->Threads() << " threads";
        }
    }
}

TEST(Scanner, TinyUnitsOnManyThreadsNeverStallAndPaintTheSamePicture) {
    // A window-like scan: one batch per point or per few points, back to back, on several
    // times as many threads as the machine has cores. A pool that mixed up consecutive batches
    // stalls here (CTest's timeout) or paints wrong pixels.
    WorkerPool many(8 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    const Scene scene{"seahorse valley", Values(300), View(-0.745, 0.113, 60, 96, 72), "Standard"};
    const auto palette = PaletteFor(scene);
    for (Refinement refinement : {Refinement::None, Refinement::Normal, Refinement::Turbo}) {
        const ImageBuffer expected = ReferenceScan(scene, palette, refinement).image;
        // Three rounds on the same pool repeat the back-to-back reuse.
        for (int round = 0; round < 3; ++round)
            for (int maxItems : {1, 8})
                EXPECT_EQ(Scan(scene, palette, refinement, many, maxItems).Pixels(),
                          expected.Pixels())
                    << "mode " << static_cast<int>(refinement) << ", units of " << maxItems;
    }
}

TEST(Scanner, ProvesInsidePointsInsideExceptUnderInternalMod) {
    // The tally shows proofs on a view with many inside points, none under "Internal mod"
    // (whose inside colours need the full orbit), and the pictures are the plain passes'.
    WorkerPool pool(2);
    // Internal mod needs each inside point's full orbit, so a proof would change its colour and
    // none may be taken.
    for (const ColourRule rule : {ColourRule::Iterations, ColourRule::InternalModulus}) {
        Scene scene{"cardioid and bulb", Values(3000, FormulaPower::Square, rule),
                    View(-0.6, 0.2, 1.5, 90, 70), "Standard"};
        const auto palette = PaletteFor(scene);
        ImageBuffer image;
        image.Resize(scene.view.ImageWidth, scene.view.ImageHeight);
        Scanner scanner(image, scene.values, scene.view, palette, Refinement::Normal, pool);
        while (!scanner.Finished())
            scanner.Advance(1000000);
        EXPECT_EQ(image.Pixels(), ReferenceScan(scene, palette, Refinement::Normal).image.Pixels());
        if (rule == ColourRule::InternalModulus)
            EXPECT_EQ(scanner.Tally().Proofs, 0u);
        else
            EXPECT_GT(scanner.Tally().Proofs, 100u);
        EXPECT_GT(scanner.Tally().Passes, 0u);
    }
}

TEST(Scanner, PreviewAndNonePassComputeEveryPixelOnce) {
    // A 20 x 20 picture: 4 preview points, then the 396 others one by one. The view is off the
    // real axis so that no mirror images are shared.
    Scene scene{"20 x 20", Values(50), View(-0.75, 3, 0.4, 20, 20), "Standard"};
    const auto palette = PaletteFor(scene);
    WorkerPool pool(2);
    std::uint64_t computed = 0;
    std::vector<ScanReport> reports;
    Scan(scene, palette, Refinement::None, pool, 1000000, &reports, &computed);
    // 4 preview points plus 396 single points give 400 computed points.
    EXPECT_EQ(computed, 400u);
    // 20 rows split into 16-pixel block rows gives 2 preview reports, then one per column of the
    // None pass.
    EXPECT_EQ(reports.size(), 2u + 20u); // two preview block rows, then 20 columns
}

TEST(Scanner, MirrorImagesAreComputedOnce) {
    // Centred on the real axis: most rows of the lower half are, bit for bit, the negation of a
    // row of the upper half, and the picture is the plain transcription's all the same (the
    // scenes above include such views). Off the axis, or in Julia mode, nothing is shared.
    WorkerPool pool(2);
    Scene axis{"on the axis", Values(300), View(-0.75, 0, 0.4, 64, 64), "Standard"};
    const auto palette = PaletteFor(axis);
    std::uint64_t onAxis = 0, offAxis = 0, julia = 0;
    const ImageBuffer image =
        Scan(axis, palette, Refinement::None, pool, 1000000, nullptr, &onAxis);
    EXPECT_EQ(image.Pixels(), ReferenceScan(axis, palette, Refinement::None).image.Pixels());
    // A shift of 0.001 is enough to stop any row matching a negated row exactly.
    Scene shifted{"off the axis", Values(300), View(-0.75, 0.001, 0.4, 64, 64), "Standard"};
    Scan(shifted, palette, Refinement::None, pool, 1000000, nullptr, &offAxis);
    // The same axis view in Julia mode, which shares nothing.
    Scene juliaScene = axis;
    juliaScene.values.JuliaMode = true;
    juliaScene.values.PerturbRe = -0.8;
    Scan(juliaScene, palette, Refinement::None, pool, 1000000, nullptr, &julia);
    EXPECT_EQ(offAxis, 64u * 64u);
    EXPECT_EQ(julia, 64u * 64u);
    // The on-axis scan computes fewer than 2457 of the 4096 pixels.
    EXPECT_LT(onAxis, 64u * 64u * 6 / 10);
}

TEST(Scanner, RefinementModeIsChosenByTheExactText) {
    EXPECT_EQ(RefinementForText("None"), Refinement::None);
    EXPECT_EQ(RefinementForText("Turbo"), Refinement::Turbo);
    EXPECT_EQ(RefinementForText("Normal"), Refinement::Normal);
    // The text must match exactly: lowercase or empty text falls back to Normal.
    EXPECT_EQ(RefinementForText("turbo"), Refinement::Normal);
    EXPECT_EQ(RefinementForText(""), Refinement::Normal);
}

TEST(Scanner, ProgressValuesOfA256PixelWideImage) {
    // ProgressTotal 256 + 32 + 4 = 292: the preview ends at 4, the last pass starts at 36 and
    // reaches at most 291.
    Scene scene{"256 wide", Values(30), View(-0.75, 0, 0.4, 256, 40), "Standard"};
    const auto palette = PaletteFor(scene);
    WorkerPool pool(2);
    for (Refinement refinement : {Refinement::None, Refinement::Normal, Refinement::Turbo}) {
        std::vector<ScanReport> reports;
        Scan(scene, palette, refinement, pool, 1000000, &reports);
        std::vector<std::int32_t> checks;
        int forced = 0;
        for (const ScanReport& r : reports) {
            if (r.Check) checks.push_back(r.CheckValue);
            if (r.ForcedTick) {
                ++forced;
                // The single forced tick comes after the third preview check and carries 4, the
                // end of the preview.
                EXPECT_EQ(r.ForcedTickValue, 4);
                EXPECT_EQ(checks.size(), 3u); // three block rows of preview came before
            }
        }
        EXPECT_EQ(forced, 1);
        EXPECT_TRUE(reports.back().Finished);
        ASSERT_GE(checks.size(), 4u);
        EXPECT_EQ(checks[0], 3); // ((256 - 1) div 16) div 4
        if (refinement == Refinement::None) {
            // One check per pixel column of the None pass, carrying 36 + x, so from 36 up to 291.
            EXPECT_EQ(checks.size(), 3u + 256u);
            EXPECT_EQ(checks[3], 36);
            EXPECT_EQ(checks.back(), 36 + 255);
        } else {
            // 32 columns 8 pixels wide carry 4 + bx/2, then 64 columns 4 pixels wide carry 36 + x.
            // The last column, at x = 252, gives 288.
            EXPECT_EQ(checks.size(), 3u + 32u + 64u);
            EXPECT_EQ(checks[3], 4);       // pass 2, block column 0
            EXPECT_EQ(checks[3 + 31], 19); // 31 div 2 + 4
            EXPECT_EQ(checks[3 + 32], 36); // pass 3 starts at 36
            EXPECT_EQ(checks.back(), 36 + 252);
        }
    }
}

TEST(Scanner, UnitsEndAtRowAndColumnEnds) {
    // With units of one item, a check follows only the last item of a row or column.
    Scene scene{"small", Values(30), View(-0.75, 0, 0.4, 40, 20), "Standard"};
    const auto palette = PaletteFor(scene);
    WorkerPool pool(1);
    std::vector<ScanReport> reports;
    Scan(scene, palette, Refinement::Normal, pool, 1, &reports);
    int checks = 0;
    for (const ScanReport& r : reports)
        checks += r.Check;
    // Preview: 2 block rows of 3 blocks; pass 2: 5 columns of 3 blocks; pass 3: 10 of 10.
    EXPECT_EQ(checks, 2 + 5 + 10);
    // With one item per Advance, each item gives one report: 6 + 15 + 100 = 121.
    EXPECT_EQ(reports.size(), 2u * 3u + 5u * 3u + 10u * 10u);
}

} // namespace
