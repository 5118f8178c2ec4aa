// The 19 palettes, computed in the x87 80-bit format in the order each rule is written.
#include "core/engine/Palette.h"

#include "core/engine/EngineLimits.h"
#include "core/engine/IntegerMath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

// Builds a colour table from a palette name: MakePalette looks the name up in Rules, blacks out
// entry colorCount, then runs the matching fill over the first colorCount + 1 entries, or
// FillStandard when the name is unknown. Each fill derives entries 0..count-1 from the index
// alone, and three of them also overwrite entry count. The banded fills share BandSplit for their
// 0..255 ramps. Ratios, logarithms and sines are taken in long double before Round or Trunc turns
// them into integer components.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the palettes need the x87 80-bit extended format");

namespace {

using Extended = long double;

// π/2 enters the gamma ramps as a double; the products around it are extended.
constexpr double HalfPi = std::numbers::pi / 2;

// A palette fills entries 0..count-1; entry count is black unless the palette sets it itself.
using PaletteFill = void (*)(std::int32_t count, std::span<Color> table);

// Several palettes split 0..count-1 into equal bands of (count - 1) div bandCount entries, with
// a ramp of 0..255 across each band. The last band takes the leftover entries too, so its ramp
// runs past 255 and is held there.
enum class RampRounding { Trunc, Round };

struct BandPosition {
    std::int32_t band;
    std::int32_t value;
};

class BandSplit {
public:
    // size_ is the length of every band but the last and must be at least 1. With count 256 and 6
    // bands it is 255 / 6 = 42, so the last band starts at 210.
    BandSplit(std::int32_t count, std::int32_t bandCount, RampRounding rounding)
        : size_((count - 1) / bandCount), bandCount_(bandCount), rounding_(rounding) {}

    // With size_ 42, entry 50 lies in band 1 at offset 8. Its ramp is 8 / 42 × 255 = 48.57, which
    // gives 49 rounded and 48 truncated.
    BandPosition At(std::int32_t i) const {
        const std::int32_t band = std::min(i / size_, bandCount_ - 1);
        const std::int32_t j = i - band * size_;
        const Extended ramp = (static_cast<Extended>(j) / size_) * 255.0L;
        std::int32_t value = rounding_ == RampRounding::Round ? Round(ramp) : Trunc(ramp);
        // Only the last band can pass 255. In the 256-entry, 6-band split, entry 255 sits 45 into
        // the last band, a ramp of 273.2, which is held at 255.
        if (band == bandCount_ - 1) value = std::min(value, 255);
        return {band, value};
    }

private:
    std::int32_t size_;
    std::int32_t bandCount_;
    RampRounding rounding_;
};

// Six rounded bands, each moving one or two components along the ramp while the rest hold; bands 0
// and 3 keep one component fixed at 64.
void FillStandard(std::int32_t count, std::span<Color> table) {
    const BandSplit bands(count, 6, RampRounding::Round);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto [band, v] = bands.At(i);
        switch (band) {
        case 0:
            table[i] = MakeColor(v, 0, 64);
            break;
        case 1:
            table[i] = MakeColor(255, v, 0);
            break;
        case 2:
            table[i] = MakeColor(255 - v, 255, 0);
            break;
        case 3:
            table[i] = MakeColor(0, 64, v);
            break;
        case 4:
            table[i] = MakeColor(0, v, 255);
            break;
        default:
            table[i] = MakeColor(v, 255 - v, 255);
            break;
        }
    }
}

// Only entry count, blacked by MakePalette, differs from the white.
void FillBinary(std::int32_t count, std::span<Color> table) {
    std::fill(table.begin(), table.begin() + count, White);
}

void FillSmoothness(std::int32_t count, std::span<Color> table) {
    const BandSplit bands(count, 3, RampRounding::Trunc);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto [band, v] = bands.At(i);
        switch (band) {
        case 0:
            table[i] = MakeColor(0, v, 255 - v);
            break;
        case 1:
            table[i] = MakeColor(v, 255 - v, 0);
            break;
        default:
            table[i] = MakeColor(255, v, v);
            break;
        }
    }
}

void FillDeepSea(std::int32_t count, std::span<Color> table) {
    // Stored as a double, so the last entry lands on 512 only within that rounding.
    const double f = 512.0L / logl(count);
    for (std::int32_t i = 0; i < count; ++i) {
        // n climbs logarithmically from 0 to about 512, so d = n % 256 sweeps 0..255 twice,
        // spreading the early entries widest. With count 256, entry 15 gives ln 16 / ln 256 = 0.5,
        // so n = 256 and d starts again at 0.
        const std::int32_t n = Round(logl(static_cast<Extended>(i) + 1) * f);
        const Extended d = n % 256;
        // The second component, d/2 + d²/512, runs from 0 to 255 (d = 255 gives just over 254.5).
        // The third runs from 64 up to 153 + 64 = 217.
        const std::int32_t green = Round((d * 0.5L) + ((d * 0.5L) * d) / 256);
        const std::int32_t blue = Round(d * 0.6L) + 64;
        table[i] = MakeColor(0, green, blue);
    }
}

void FillLeaps(std::int32_t count, std::span<Color> table) {
    for (std::int32_t i = 0; i < count; ++i) {
        // u falls from 255 by 3 per entry, reaching 66 at offset 63 in each run of 64. The run
        // number modulo 6 picks the components that carry u, so the pattern repeats every 384
        // entries.
        const std::int32_t u = 255 - (i % 64) * 3;
        switch ((i % 384) / 64) {
        case 0:
            table[i] = MakeColor(u, 0, 0);
            break;
        case 1:
            table[i] = MakeColor(u, u, 0);
            break;
        case 2:
            table[i] = MakeColor(0, u, 0);
            break;
        case 3:
            table[i] = MakeColor(0, u, u);
            break;
        case 4:
            table[i] = MakeColor(0, 0, u);
            break;
        default:
            table[i] = MakeColor(u, 0, u);
            break;
        }
    }
}

void FillGreyAndPink(std::int32_t count, std::span<Color> table) {
    for (std::int32_t i = 0; i < count; ++i) {
        // o rises from 0 to 128 across 0..count-1, which needs count > 1. Even entries climb from
        // (255, 127, 127) towards white; odd ones are greys from about 31 to at most 159.
        const std::int32_t o = Trunc((static_cast<Extended>(i) / (count - 1)) * 128);
        if (i % 2 == 0)
            table[i] = MakeColor(255, o + 127, o + 127);
        else
            table[i] = MakeColor(o + 31, o + 31, o + 31);
    }
}

void FillLogarithmicLeaps(std::int32_t count, std::span<Color> table) {
    // Stored as a double: whether the last entry reaches 192 depends on which way it rounded.
    const double f = 192.0L / logl(count);
    for (std::int32_t i = 0; i < count; ++i) {
        // e runs from 0 to about 192, and o = e % 96 repeats that range twice. o / 16 picks one of
        // six blocks, inside which t = 0..120 dims high from 255 to 135 and low from 64 to 4. For
        // example, e = 100 gives o = 4, block 0, t = 32, so high is 223 and low is 48.
        const std::int32_t e = Trunc(logl(static_cast<Extended>(i) + 1) * f);
        const std::int32_t o = e % 96;
        const std::int32_t t = (o % 16) * 8;
        const std::int32_t low = 64 - t / 2;
        const std::int32_t high = 255 - t;
        switch (o / 16) {
        case 0:
            table[i] = MakeColor(high, high, low);
            break;
        case 1:
            table[i] = MakeColor(low, high, high);
            break;
        case 2:
            table[i] = MakeColor(low, high, low);
            break;
        case 3:
            table[i] = MakeColor(high, low, high);
            break;
        case 4:
            table[i] = MakeColor(low, low, high);
            break;
        default:
            table[i] = MakeColor(high, low, low);
            break;
        }
    }
}

void FillSunset(std::int32_t count, std::span<Color> table) {
    // v / 2 keeps some ramps at half height: the first component reaches 127 in band 0 and goes on
    // from 128 to 255 in band 1.
    const BandSplit bands(count, 4, RampRounding::Trunc);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto [band, v] = bands.At(i);
        switch (band) {
        case 0:
            table[i] = MakeColor(v / 2, 0, 255 - v);
            break;
        case 1:
            table[i] = MakeColor(128 + v / 2, 0, 0);
            break;
        case 2:
            table[i] = MakeColor(255, v, 0);
            break;
        default:
            table[i] = MakeColor(255, 255, v / 2);
            break;
        }
    }
}

Color Grey(std::int32_t level) {
    return MakeColor(level, level, level);
}

// Divides by count, not count - 1, so the last entry stays above black: count 256 gives 255 -
// Trunc(254.004) = 1.
void FillBlackAndWhite(std::int32_t count, std::span<Color> table) {
    for (std::int32_t i = 0; i < count; ++i)
        table[i] = Grey(255 - Trunc((static_cast<Extended>(i) / count) * 255));
}

void FillHighGamma(std::int32_t count, std::span<Color> table) {
    for (std::int32_t i = 0; i < count; ++i) {
        // The angle runs from 0 to just under π/2. Because 1 - cos grows slowly at first, the grey
        // darkens slowly at first: at π/4 the level is 255 - Trunc(74.69) = 181.
        const Extended angle = (static_cast<Extended>(i) * HalfPi) / count;
        table[i] = Grey(255 - Trunc((1 - cosl(angle)) * 255));
    }
}

void FillLowGamma(std::int32_t count, std::span<Color> table) {
    for (std::int32_t i = 0; i < count; ++i) {
        const Extended angle = (static_cast<Extended>(i) * HalfPi) / count;
        // sin grows fast at first, so the grey darkens fast: at π/4 the level is 255 -
        // Trunc(180.31) = 75.
        table[i] = Grey(255 - Trunc(sinl(angle) * 255));
    }
}

void FillRainbow(std::int32_t count, std::span<Color> table) {
    for (std::int32_t i = 0; i < count; ++i) {
        // b is the sixth of a 96-entry cycle; d steps by 12 up to 180, with o = d / 3 and t = 255
        // - o. For example, entry 20 gives b = 1, d = 11 × 12 = 132, o = 44 and t = 211, so the
        // colour is (132, 211, 44).
        const std::int32_t b = (i % 96) / 16;
        // Up in the even sixths of the hue circle, back down in the odd ones.
        const std::int32_t d = (b % 2 == 0 ? i % 16 : 15 - i % 16) * 12;
        const std::int32_t o = d / 3;
        const std::int32_t t = 255 - o;
        switch (b) {
        case 0:
            table[i] = MakeColor(t, d, o);
            break;
        case 1:
            table[i] = MakeColor(d, t, o);
            break;
        case 2:
            table[i] = MakeColor(o, t, d);
            break;
        case 3:
            table[i] = MakeColor(o, d, t);
            break;
        case 4:
            table[i] = MakeColor(d, o, t);
            break;
        default:
            table[i] = MakeColor(t, o, d);
            break;
        }
    }
}

// The values run evenly from 0 to below 255 × 65336 = 16 660 680. With count 256, entry 128 gets 8
// 330 340.
void FillAllColors(std::int32_t count, std::span<Color> table) {
    // 65336, not 65536: the product stays below 2^24, so the top byte stays 0.
    for (std::int32_t i = 0; i < count; ++i)
        table[i] = static_cast<Color>(Trunc((static_cast<Extended>(i) / count) * 255 * 65336));
}

void FillPlasma(std::int32_t count, std::span<Color> table) {
    const BandSplit bands(count, 3, RampRounding::Trunc);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto [band, d] = bands.At(i);
        // At d ≥ 128 components saturate; below it they double from 0. For example, band 2 at d =
        // 200 gives (145, 255, 145).
        const bool bright = d >= 128;
        switch (band) {
        case 0:
            table[i] = bright ? MakeColor(255, 255, d) : MakeColor(2 * d, 2 * d, d);
            break;
        case 1:
            table[i] = bright ? MakeColor(d - 128, d, 255) : MakeColor(0, d, 2 * d);
            break;
        default:
            table[i] = bright ? MakeColor(2 * d - 255, 255, 2 * d - 255) : MakeColor(0, 2 * d, 0);
            break;
        }
    }
}

void FillLaser(std::int32_t count, std::span<Color> table) {
    const BandSplit bands(count, 3, RampRounding::Trunc);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto [band, v] = bands.At(i);
        // v^4 exceeds 32 bits; every power here is exact in 64 bits and in extended.
        const std::int64_t power = v;
        switch (band) {
        case 0: {
            // v = 128 gives 2²⁸ / 2²⁴ = 16, and v = 255 gives 252; bands 1 and 2 end at 253 and
            // 254.
            const std::int32_t w =
                Trunc(static_cast<Extended>(power * power * power * power) / 16777216);
            table[i] = MakeColor(0, w, w);
            break;
        }
        case 1: {
            // A true quotient, rounded half to even: 32^3 / 65536 = 0.5 gives 0.
            const std::int32_t w = Round(static_cast<Extended>(power * power * power) / 65536);
            table[i] = MakeColor(0, w, 0);
            break;
        }
        default: {
            const std::int32_t w = Trunc(static_cast<Extended>(power * power) / 256);
            table[i] = MakeColor(w, w, 0);
            break;
        }
        }
    }
    // Overwrites the black that MakePalette put in entry count.
    table[count] = MakeColor(255, 255, 64);
}

void FillWatercolour(std::int32_t count, std::span<Color> table) {
    for (std::int32_t i = 0; i < count; ++i) {
        // u falls from 255 at entry 0 to 0 at entry count - 1, while i % 3 rotates which component
        // is held at 255.
        const std::int32_t u = 255 - Trunc((static_cast<Extended>(i) / (count - 1)) * 255);
        switch (i % 3) {
        case 0:
            table[i] = MakeColor(255, u, u);
            break;
        case 1:
            table[i] = MakeColor(u, 255, u);
            break;
        default:
            table[i] = MakeColor(u, u, 255);
            break;
        }
    }
}

void FillAmber(std::int32_t count, std::span<Color> table) {
    // Four quarters of s entries make one cycle, so 12 × s entries hold three cycles. The leftover
    // entries start a fourth cycle at quarter 0; with count 256, s = 21 and those are entries
    // 252..255.
    const std::int32_t s = (count - 1) / 12;
    for (std::int32_t i = 0; i < count; ++i) {
        // The position within the cycle's quarter is stored as a double.
        const double f = static_cast<Extended>(i % s) / s;
        const std::int32_t a = Round(f * 63.0L);
        const std::int32_t e = Round(f * 75.0L);
        const std::int32_t h = Round(f * 180.0L);
        const std::int32_t k = Round(f * 192.0L);
        // The quarters go from black to (192, 180, 63), then to (255, 255, 255), back to (192,
        // 180, 63) and down to black. The scales 63, 75, 180 and 192 are the gaps between these
        // stops, so each quarter ends near where the next one begins.
        switch ((i / s) % 4) {
        case 0:
            table[i] = MakeColor(k, h, a);
            break;
        case 1:
            table[i] = MakeColor(192 + a, 180 + e, 63 + k);
            break;
        case 2:
            table[i] = MakeColor(255 - a, 255 - e, 255 - k);
            break;
        default:
            table[i] = MakeColor(192 - k, 180 - h, 63 - a);
            break;
        }
    }
}

void FillNightLights(std::int32_t count, std::span<Color> table) {
    const double f = 128.0L / count;
    for (std::int32_t i = 0; i < count; ++i) {
        // The order of the tests decides overlaps: 80 takes the 16 colour, and 280, a multiple of
        // both 40 and 56, takes the 40 colour. Other entries fade from 128 towards 1; with count
        // 256, entry 255 gets 128 - Trunc(127.5) = 1.
        if (i % 16 == 0)
            table[i] = MakeColor(240, 220, 255);
        else if (i % 40 == 0)
            table[i] = MakeColor(255, 0, 0);
        else if (i % 56 == 0)
            table[i] = MakeColor(255, 128, 0);
        else
            table[i] = MakeColor(0, 0, 128 - Trunc(static_cast<Extended>(i) * f));
    }
    // Overwrites entry count, as Laser does.
    table[count] = MakeColor(200, 200, 216);
}

void FillRawValues(std::int32_t count, std::span<Color> table) {
    // Loops through count inclusive, so entry count gets a raw value too; entry 300, for example,
    // is (44, 1, 0).
    for (std::int32_t i = 0; i <= count; ++i)
        table[i] = MakeColor(i % 256, i / 256, 0);
}

struct PaletteRule {
    std::string_view name;
    PaletteFill fill;
};

// In the order the name is matched in and the Parameters window lists them.
constexpr std::array<PaletteRule, 19> Rules = {{
    {"Standard", FillStandard},
    {"Binary", FillBinary},
    {"Smoothness", FillSmoothness},
    {"Deep Sea", FillDeepSea},
    {"Leaps", FillLeaps},
    {"Grey and Pink", FillGreyAndPink},
    {"Logarithmic Leaps", FillLogarithmicLeaps},
    {"Sunset", FillSunset},
    {"Black'n'White", FillBlackAndWhite},
    {"B'n'W (high gamma)", FillHighGamma},
    {"B'n'W (low gamma)", FillLowGamma},
    {"Rainbow", FillRainbow},
    {"All Colors", FillAllColors},
    {"Plasma", FillPlasma},
    {"Laser", FillLaser},
    {"Watercolour", FillWatercolour},
    {"Amber", FillAmber},
    {"Night Lights", FillNightLights},
    {"Raw Values", FillRawValues},
}};

} // namespace

const std::array<std::string_view, 19>& PaletteNames() {
    // Built once on the first call, in Rules order.
    static const std::array<std::string_view, 19> names = [] {
        std::array<std::string_view, 19> result;
        for (std::size_t n = 0; n < Rules.size(); ++n)
            result[n] = Rules[n].name;
        return result;
    }();
    return names;
}

bool MakePalette(std::string_view name, std::int32_t colorCount, std::span<Color> table) {
    assert(colorCount >= SmallestIterLimit && colorCount <= LargestColorCount);
    assert(table.size() > static_cast<std::size_t>(colorCount));
    // Only entries 0..colorCount belong to the palette; the rest of the table is the caller's.
    const std::span<Color> entries = table.first(static_cast<std::size_t>(colorCount) + 1);

    // The whole string must match, letter case included; the first match wins.
    const auto rule = std::find_if(Rules.begin(), Rules.end(),
                                   [name](const PaletteRule& r) { return r.name == name; });
    const bool known = rule != Rules.end();
    // Set before the fill, so the three fills that write entry count override it.
    entries[colorCount] = Black;
    (known ? rule->fill : FillStandard)(colorCount, entries);
    return known;
}
