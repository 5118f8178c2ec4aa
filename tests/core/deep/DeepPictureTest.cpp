// The deep path against a per-pixel MPFR reference that shares no code with it: every pixel the
// scan paints is the colour exact arithmetic gives, except where the escape decision of the
// pixel lies within rounding of the bailout.
#include "core/deep/DeepView.h"
#include "core/engine/DrawingPreparation.h"
#include "core/engine/Scanner.h"
#include "core/engine/WorkerPool.h"
#include "tests/core/deep/MpReferencePicture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct DeepCase {
    const char* name;
    const char* formula;
    bool julia;
    ReferenceView view;
    const char* iterations;
    const char* perturbRe = "0";
    const char* perturbIm = "0";
    const char* colorsBy = "Iterations"; // the colour rule's text
};

struct Drawn {
    ImageBuffer image;
    DrawingPreparation drawing;
    EngineState state;
    bool deep = false;
};

Drawn Draw(const DeepCase& c, const char* optimization = "None", int threads = 2) {
    Drawn d;
    FractalRecord record = StartingRecord("");
    ParameterTexts texts = TextsFromRecord(record);
    texts.Optimization = std::string(optimization);
    texts.Iterations = std::string(c.iterations);
    texts.Colors = std::string("Standard");
    texts.CenterRe = c.view.CenterRe;
    texts.CenterIm = c.view.CenterIm;
    texts.Magnification = c.view.Magnification;
    texts.Aspect = c.view.Aspect;
    texts.Width = std::to_string(c.view.Width);
    texts.Height = std::to_string(c.view.Height);
    texts.Bailout = std::string("4");
    texts.PerturbRe = std::string(c.perturbRe);
    texts.PerturbIm = std::string(c.perturbIm);
    texts.Formula = std::string(c.formula);
    texts.Julia = c.julia;
    texts.ColorsBy = std::string(c.colorsBy);
    d.drawing =
        PrepareDrawing(texts, record, d.state, [&](int w, int h) { return d.image.Resize(w, h); });
    EXPECT_TRUE(d.drawing.Ready) << d.drawing.Message;
    if (!d.drawing.Ready) return d;
    WorkerPool pool(threads);
    Scanner scanner(d.image, d.state.Values, d.state.View, d.drawing.Palette,
                    d.drawing.ScanRefinement, pool);
    d.deep = scanner.Deep();
    while (!scanner.Finished())
        scanner.Advance(1 << 20);
    return d;
}

// Views with structure at 5e14 .. 1e26, 24 x 20 pixels, most around Misiurewicz points (an
// orbit that lands on a repelling cycle: structure at every depth). The centres' imaginary
// texts are negated, as the kernel takes the negated imaginary part.
std::vector<DeepCase> Cases() {
    constexpr const char* z2 = "Z<-Z^2+C(Normal)";
    return {
        // -i for z^2 + c: spirals at every depth. Texts of 32 characters.
        {"z^2 near -i, 1e20",
         z2,
         false,
         {"0.000000000000000000001234567891", "1.000000000000000000000987654321", "1e20"},
         "1000"},
        {"z^2 at -i, 1e26",
         z2,
         false,
         {"0.000000000000000000000000000000", "1.000000000000000000000000000000", "1e26"},
         "1000"},
        // A minibrot of period 998 off the seahorse valley: the centre escapes early while
        // the minibrot's pixels follow it for thousands of passes (prone to glitches).
        {"z^2 around a minibrot of period 998",
         z2,
         false,
         {"-0.74364388703715887077806454349", "0.131825904205312292821097354875", "5e14"},
         "12000"},
        {"z^2 beside a minibrot of period 998",
         z2,
         false,
         {"-0.74364388703715687077806454349", "0.131825904205312292821097354875", "2e14"},
         "12000"},
        // A tiny start value: the orbit of 0, onto which pixels are rebased, is no longer the
        // centre's own.
        {"z^2 with a start value",
         z2,
         false,
         {"0.000000000000000000001234567891", "1.000000000000000000000987654321", "1e20"},
         "1000",
         "0.00000000001",
         "0.00000000002"},
        // (-1 +- sqrt(-3)) / 2 - 1 under the square root for z^3, and the roots of -2 for z^4
        // and z^8: 0 -> c -> -c -> -c ...
        {"z^3",
         "Z<-Z^3+C",
         false,
         {"0.340625019316606640194394244037", "-1.27122987841870623913561299102", "1e22"},
         "1000"},
        {"z^4",
         "Z<-Z^4+C",
         false,
         {"0.629960524947436582383605303639", "-1.09112363597172140356007261418", "1e18"},
         "1000"},
        {"z^8",
         "Z<-Z^8+C",
         false,
         {"0.994750279197627203638661186149", "-0.47904648651328001150819636796", "1e22"},
         "1000"},
        // "+C^2": the pixel is the square root of the point.
        {"z^2+c^2",
         "Z<-Z^2+C^2",
         false,
         {"0.707106781186547524400844362104", "0.707106781186547524400844362104", "1e22"},
         "1000"},
        {"z^3+c^2",
         "Z<-Z^3+C^2",
         false,
         {"0.910137086451568322479550417446", "-0.69837274919482855657248315857", "1e18"},
         "1000"},
        {"z^4+c^2",
         "Z<-Z^4+C^2",
         false,
         {"0.972080648619832815142728382311", "-0.56123102415468649071676652483", "1e24"},
         "1000"},
        {"z^8+c^2",
         "Z<-Z^8+C^2",
         false,
         {"1.024411975933374067973432337181", "-0.23381534859391195879213772985", "1e20"},
         "1000"},
        // A chaotic level set of z^4: many orbits stay bounded for hundreds of passes.
        {"z^4, chaotic",
         "Z<-Z^4+C",
         false,
         {"0.642482408654674332180028837756", "-0.82604881112743849987419656743", "1e22"},
         "1000"},
        // Julia sets: the deltas are in the starting value.
        {"Julia z^2, c = -i, near -1 - i",
         z2,
         true,
         {"-1.000000000000000000000123456789", "1.000000000000000000000987654321", "1e21"},
         "1000",
         "0",
         "-1"},
        {"Julia z^3",
         "Z<-Z^3+C",
         true,
         {"0.816276581244033045733978514476", "-0.20406914531100826143349462862", "1e23"},
         "1000",
         "0.4",
         "0.1"},
        {"Julia z^4+c^2",
         "Z<-Z^4+C^2",
         true,
         {"0.407280004876378206344773509968", "-0.94502001341004003108138377908", "1e19"},
         "1000",
         "0.3",
         "0.2"},
        // A colour rule that reads the closing values.
        {"z^2 near -i, rule Real^2",
         z2,
         false,
         {"0.000000000000000000001234567891", "1.000000000000000000000987654321", "1e20"},
         "1000",
         "0",
         "0",
         "Real^2"},
    };
}

// How far a coordinate moves to show that a pixel is decided by digits beyond its rounding:
// 2^-44 of a pixel step.
constexpr double RoundingShift = 0x1p-44;

TEST(DeepPicture, EveryPixelIsWhatExactArithmeticGives) {
    int pixels = 0, differingPixels = 0;
    for (const DeepCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Drawn d = Draw(c);
        ASSERT_TRUE(d.deep);
        ASSERT_EQ(d.image.Width(), c.view.Width);
        ASSERT_EQ(d.image.Height(), c.view.Height);
        const std::vector<ReferencePixel> reference = MpReferencePicture(c.view, d.state.Values);
        const auto colorOf = [&](const OrbitResult& orbit) {
            return d.drawing.Palette[ColorIndex(d.state.Values, orbit)];
        };
        std::set<std::int32_t> counts;
        int differing = 0;
        for (int y = 0; y < c.view.Height; ++y)
            for (int x = 0; x < c.view.Width; ++x) {
                const ReferencePixel& r = reference[static_cast<std::size_t>(y * c.view.Width + x)];
                counts.insert(r.Orbit.Count);
                const Color drawn = d.image.Get(x, y);
                if (drawn == colorOf(r.Orbit)) continue;
                ++differing;
                // A difference is allowed only where the escape decision lies within rounding
                // of the bailout, or where exact arithmetic itself changes the colour a
                // rounding away from the pixel (an orbit chaotic for many passes).
                if (r.NearestToBailout < 1e-9) continue;
                bool decidedBeyondRounding = false;
                for (const double shift : {RoundingShift, -RoundingShift})
                    decidedBeyondRounding =
                        decidedBeyondRounding ||
                        colorOf(MpReferencePixel(c.view, d.state.Values, x, y, shift).Orbit) !=
                            colorOf(r.Orbit);
                EXPECT_TRUE(decidedBeyondRounding)
                    << "pixel " << x << ", " << y << ": count " << r.Orbit.Count
                    << ", nearest to the bailout " << r.NearestToBailout;
            }
        // The view must show structure, or it would prove little.
        EXPECT_GE(counts.size(), 6u);
        pixels += c.view.Width * c.view.Height;
        differingPixels += differing;
        std::printf("%-40s %3zu counts, %d of %d pixels differ from the exact colour\n", c.name,
                    counts.size(), differing, c.view.Width * c.view.Height);
    }
    std::printf("All views: %d of %d pixels differ\n", differingPixels, pixels);
}

TEST(DeepPicture, OnlyViewsTheGridCannotResolveGoDeep) {
    // The seahorse valley at 24 x 20 pixels: at 1e13 a pixel step spans about three doubles of
    // the coordinates, at 1e14 a third of one.
    DeepCase seahorse{"seahorse",
                      "Z<-Z^2+C(Normal)",
                      false,
                      {"-0.74364388703715870475", "0.13182590420531197049", "1e12"},
                      "100"};
    EXPECT_FALSE(Draw(seahorse).deep);
    seahorse.view.Magnification = "1e14";
    EXPECT_TRUE(Draw(seahorse).deep);
}

TEST(DeepPicture, DeepZoomOffKeepsTheClassicPath) {
    const DeepCase c{
        "z^2 near -i",
        "Z<-Z^2+C(Normal)",
        false,
        {"0.000000000000000000001234567891", "1.000000000000000000000987654321", "1e20"},
        "200"};
    FractalRecord record = StartingRecord("");
    ParameterTexts texts = TextsFromRecord(record);
    texts.CenterRe = c.view.CenterRe;
    texts.CenterIm = c.view.CenterIm;
    texts.Magnification = c.view.Magnification;
    EngineState state;
    state.DeepZoom = false;
    ImageBuffer image;
    const DrawingPreparation drawing =
        PrepareDrawing(texts, record, state, [&](int w, int h) { return image.Resize(w, h); });
    ASSERT_TRUE(drawing.Ready);
    EXPECT_EQ(state.View.Deep, nullptr);
    // A later Start with the option on prepares the deep path in the same state.
    state.DeepZoom = true;
    ASSERT_TRUE(PrepareDrawing(texts, record, state, [&](int w, int h) {
                    return image.Resize(w, h);
                }).Ready);
    EXPECT_NE(state.View.Deep, nullptr);
}

TEST(DeepPicture, ThreadCountsChangeNoPixelOfNormalOrTurbo) {
    const DeepCase c{
        "minibrot",
        "Z<-Z^2+C(Normal)",
        false,
        {"-0.74364388703715687077806454349", "0.131825904205312292821097354875", "2e14"},
        "6000"};
    for (const char* optimization : {"Normal", "Turbo"}) {
        const Drawn one = Draw(c, optimization, 1);
        const Drawn three = Draw(c, optimization, 3);
        ASSERT_TRUE(one.deep);
        EXPECT_EQ(one.image.Pixels(), three.image.Pixels()) << optimization;
    }
}

} // namespace
