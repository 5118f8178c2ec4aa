// What the Start command does before the scan: every parameter text read in a fixed order,
// checked, copied into the record and turned into the working values, or the exact message of
// the first one that fails.
#pragma once

#include "engine/ViewMapping.h"
#include "engine/WorkingValues.h"
#include "record/FractalRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The texts of the parameter controls. Start reads them in the order of the fields below
// (the check box and the comment last); the range handling rewrites Iterations, Width, Height
// and Bailout, and the window shows the rewritten texts.
struct ParameterTexts {
    std::string Optimization;  // ComboBox2
    std::string Iterations;    // edIter
    std::string Colors;        // ComboBox1
    std::string CenterRe;      // edRPoC
    std::string CenterIm;      // edIPoC
    std::string Magnification; // edMagnit
    std::string Width;         // edWidth
    std::string Height;        // edHeight
    std::string Bailout;       // edBailout
    std::string PerturbRe;     // edRealPerturbation
    std::string PerturbIm;     // edImagPerturbation
    std::string Priority;      // ComboBox3
    std::string Aspect;        // edAspectR
    std::string ColorsBy;      // ComboBox4
    std::string Over16000;     // ComboBox7
    std::string Formula;       // ComboBox5
    bool Julia = false;        // CheckBox1
    std::string Comments;      // edComment
};

// The texts a record puts into the controls (what the window shows after loading it).
ParameterTexts TextsFromRecord(const FractalRecord& record);

// The engine state the main window keeps for the whole run; each Start overwrites it.
struct EngineState {
    WorkingValues Values;
    ViewMapping View;
    double TickInterval = 0.00001; // days between progress updates
    std::int32_t ProgressTotal = 0;
};

enum class IntakeStatus {
    Accepted,
    BadNumber,    // warning box: the field's message and "Digit number N"
    NotAnInteger, // error box: "'<text>' is not a valid integer value"
    NoImageMemory // the picture of the requested size cannot be had
};

struct IntakeOutcome {
    IntakeStatus Status = IntakeStatus::Accepted;
    std::string Message;       // the box text; "\r" separates lines
    bool ImageResized = false; // the picture was given the new size (and cleared to white)
};

// Runs the intake over texts (the range handling rewrites them), writing each record field and
// working value as its step is reached; on a failure the steps already taken keep their effect.
// setImageSize(width, height) is called at the step that gives the picture its new size and
// returns false when that memory cannot be had.
IntakeOutcome TakeInParameters(ParameterTexts& texts, FractalRecord& record, EngineState& state,
                               const std::function<bool(int, int)>& setImageSize);

// What follows a successful intake once the palette exists: the progress total and the view
// mapping.
void PrepareView(EngineState& state);

// The progress-update interval, in days, of a priority text.
double TickIntervalForPriority(std::string_view priority);

inline constexpr std::string_view PaletteMemoryMessage =
    "Not enough memory. Try with a lesser Iteractions value.";
