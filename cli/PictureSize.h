// Drawing a record at another size: --size WxH and --thumbnail SIZE keep the record's view
// (centre, magnification, aspect, so the same plane height) and change only its pixel count.
#pragma once

#include "core/engine/EngineLimits.h"
#include "core/engine/ParameterIntake.h"
#include "core/record/FractalRecord.h"

#include <optional>
#include <string_view>

// "WIDTHxHEIGHT" (or "X"), each a whole number within the intake's limits; nothing otherwise.
std::optional<ImageSize> ParseImageSize(std::string_view text);

// The largest size of the picture's proportions that fits into side x side: the longer side
// becomes side, the shorter one is rounded and kept at least SmallestImageSide.
ImageSize FitIntoSquare(ImageSize picture, int side);

// The record with its Width and Height texts set to size; every other field as it was.
FractalRecord WithImageSize(FractalRecord record, ImageSize size);
