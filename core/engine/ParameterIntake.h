// What the Start command does before the scan: every parameter text read in a fixed order,
// checked, copied into the record and turned into the working values, or the exact message of
// the first one that fails.
#pragma once

#include "core/engine/ViewMapping.h"
#include "core/engine/WorkingValues.h"
#include "core/record/FractalRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The texts of the parameter controls. Start reads them in the order of the fields below
// (the check box and the comment last); the range handling rewrites Iterations, Width, Height
// and Bailout, and the window shows the rewritten texts.
struct ParameterTexts {
    std::string Optimization;  // optimisationBox
    std::string Iterations;    // iterationsEdit
    std::string Colors;        // paletteBox
    std::string CenterRe;      // centreRealEdit
    std::string CenterIm;      // centreImaginaryEdit
    std::string Magnification; // magnificationEdit
    std::string Width;         // widthEdit
    std::string Height;        // heightEdit
    std::string Bailout;       // bailoutEdit
    std::string PerturbRe;     // perturbationRealEdit
    std::string PerturbIm;     // perturbationImaginaryEdit
    std::string Priority;      // priorityBox
    std::string Aspect;        // aspectRatioEdit
    std::string ColorsBy;      // colourRuleBox
    std::string Over16000;     // overflowRuleBox
    std::string Formula;       // formulaBox
    bool Julia = false;        // juliaModeBox
    std::string Comments;      // commentsEdit

    friend bool operator==(const ParameterTexts&, const ParameterTexts&) = default;
};

// The texts a record puts into the controls (what the window shows after loading it).
ParameterTexts TextsFromRecord(const FractalRecord& record);

// The engine state the main window keeps for the whole run; each Start overwrites it.
struct EngineState {
    WorkingValues Values;
    ViewMapping View;
    double TickInterval = 0.00001; // days between progress updates
    std::int32_t ProgressTotal = 0;
    // Whether views the double grid cannot resolve are drawn on the deep path (the "Deep Zoom"
    // option); off, every view is drawn the classic way.
    bool DeepZoom = true;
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

struct ImageSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The picture size Start gives these Width and Height texts, each brought into 20..20000 as
// the intake does; nothing when either text is not a whole number.
std::optional<ImageSize> ImageSizeForTexts(std::string width, std::string height);
