// The values the iteration kernel reads. One plain struct per drawing (and one for the speed
// test), passed to the kernel, so that concurrent users never share them.
#pragma once

#include <cstdint>

struct WorkingValues {
    std::int32_t IterLimit = 100;  // N, 20..64000
    std::int32_t ColorCount = 100; // L = min(N, 16000): palette size and interior index
    double Bailout = 4.0;          // B, compared with the squared modulus
    double ColorByScale = 0.0;     // S = N / B, used by colour rules 1 to 6
    double PerturbRe = 0.0;        // z0 in Mandelbrot mode, c in Julia mode
    double PerturbIm = 0.0;
    std::uint8_t ColorByMode = 0;  // colour rule 0..6
    std::uint8_t OverflowMode = 1; // rule for indexes between L and N, 0..3
    std::uint8_t FormulaKind = 0;  // power of z: 0 → 2, 1 → 3, 2 → 4, 3 → 8
    bool SquareC = false;          // the "+C^2" formulas square the point first
    bool JuliaMode = false;
};
