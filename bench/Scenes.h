// The benchmark scenes S1-S4: records set up as a user would type them.
#pragma once

#include "core/record/FractalRecord.h"

#include <array>
#include <string>

struct BenchScene {
    const char* name;
    FractalRecord record;
};

inline FractalRecord SceneRecord(const char* centerR, const char* centerI, const char* magnific,
                                 const char* width, const char* height, const char* iterations,
                                 const char* optimization) {
    FractalRecord r = StartingRecord("");
    r.CenterR = centerR;
    r.CenterI = centerI;
    r.Magnific = magnific;
    r.Width = width;
    r.Height = height;
    r.Iteract = iterations;
    r.Optimiz = optimization;
    return r;
}

inline std::array<BenchScene, 4> BenchScenes() {
    return {{
        {"S1", SceneRecord("-0.75", "0", "0.4", "1024", "768", "1000", "Normal")},
        {"S2", SceneRecord("-0.743643887037151", "0.131825904205330", "40000", "1280", "1024",
                           "2000", "Normal")},
        {"S3", SceneRecord("-0.75", "0", "0.4", "800", "600", "64000", "Normal")},
        {"S4", SceneRecord("-0.75", "0", "0.4", "1024", "768", "1000", "None")},
    }};
}

// Deep views, too deep for the double pixel grid: around the Misiurewicz point -i, where every
// depth shows spirals, at 1e20 and 1e26 (texts of 32 characters).
inline std::array<BenchScene, 2> DeepBenchScenes() {
    FractalRecord d20 =
        SceneRecord("0.000000000000000000001234567891", "1.000000000000000000000987654321", "1e20",
                    "1024", "768", "2000", "Normal");
    FractalRecord d26 =
        SceneRecord("0.000000000000000000000000000000", "1.000000000000000000000000000000", "1e26",
                    "1024", "768", "2000", "Normal");
    d20.Aspect = d26.Aspect = "1.33333333333333";
    return {{{"D20", d20}, {"D26", d26}}};
}
