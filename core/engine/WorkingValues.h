// The values the iteration kernel reads. One plain struct per drawing (and one for the speed
// test), passed to the kernel, so that concurrent users never share them.
#pragma once

#include <cstdint>

// How an orbit becomes a colour index (the working value ColorByMode). The numbers are the
// rules' own and never change.
enum class ColourRule : std::uint8_t {
    Iterations = 0,             // "Iteractions": the escape count
    RealSquared = 1,            // "Real^2"
    ImaginarySquared = 2,       // "Imaginary^2"
    ModulusSquared = 3,         // "R.^2+I.^2 (mod)"
    InternalModulus = 4,        // "Internal mod": inside points by their final modulus
    IterationsTimesModulus = 5, // "Iteractions*mod"
    IterationsPlusModulus = 6,  // "Iteractions+mod"
};

// The colour index of a value between ColorCount and the iteration limit (the working value
// OverflowMode).
enum class OverflowRule : std::uint8_t {
    Mod16000 = 0,         // "Mod 16000"
    Mod10000Plus6000 = 1, // "Mod 10000 + 6000"
    DivideBy = 2,         // "Div x"
    Equals15999 = 3,      // "=15999", which gives ColorCount - 2
};

// The power of z in the iteration (the working value FormulaKind).
enum class FormulaPower : std::uint8_t {
    Square = 0, // z^2
    Cube = 1,   // z^3
    Fourth = 2, // z^4
    Eighth = 3, // z^8
};

// The exponent p of z^p + c; a value outside the list iterates z^2, as the kernel does.
constexpr int ExponentOf(FormulaPower power) {
    switch (power) {
    case FormulaPower::Cube:
        return 3;
    case FormulaPower::Fourth:
        return 4;
    case FormulaPower::Eighth:
        return 8;
    default:
        return 2;
    }
}

struct WorkingValues {
    std::int32_t IterLimit = 100;  // N, 20..64000
    std::int32_t ColorCount = 100; // L = min(N, 16000): palette size and interior index
    double Bailout = 4.0;          // B, compared with the squared modulus
    double ColorByScale = 0.0;     // S = N / B, used by every colour rule but Iterations
    double PerturbRe = 0.0;        // z0 in Mandelbrot mode, c in Julia mode
    double PerturbIm = 0.0;
    ColourRule ColorByMode = ColourRule::Iterations;
    OverflowRule OverflowMode = OverflowRule::Mod10000Plus6000;
    FormulaPower FormulaKind = FormulaPower::Square;
    bool SquareC = false; // the "+C^2" formulas square the point first
    bool JuliaMode = false;
};

// L = min(N, LargestColorCount).
std::int32_t ColorCountFor(std::int32_t iterLimit);

// S = N / B, divided in the extended format and rounded to double.
double ColorByScaleFor(std::int32_t iterLimit, double bailout);

// The values given with ColorCount and ColorByScale worked out from IterLimit and Bailout.
// (Start leaves the scale as it was under Iterations, which never reads it.)
WorkingValues WithDerivedValues(WorkingValues values);
