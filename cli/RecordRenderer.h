// Draws one fractal record headless, exactly as the Start command draws its parameter texts:
// the same intake, palette and scan, without a window.
#pragma once

#include "core/engine/ImageBuffer.h"
#include "core/record/FractalRecord.h"

#include <cstdint>
#include <functional>
#include <string>

class WorkerPool;

struct RenderResult {
    bool Ok = false;
    std::string Message;   // why nothing was drawn; lines separated by "\n"
    ImageBuffer Image;     // the finished picture when Ok
    bool CutShort = false; // ShouldStop ended the scan: Image holds the drawing so far
};

struct RenderCallbacks {
    // A message that does not stop the drawing (an unknown palette name).
    std::function<void(const std::string&)> Warning;
    // Progress value and the drawing's total, after every row or column of the scan.
    std::function<void(std::int32_t, std::int32_t)> Progress;
    // When set, asked between short units of the scan; true ends the drawing there.
    std::function<bool()> ShouldStop;
};

// deepZoom false draws views the double grid cannot resolve the classic way too.
RenderResult RenderRecord(const FractalRecord& record, WorkerPool& pool,
                          const RenderCallbacks& callbacks, bool deepZoom = true);
