// The command line of quintara-render: what to do, read from the arguments, and its help text.
#pragma once

#include "cli/OutputNaming.h"
#include "core/engine/ParameterIntake.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

enum class RenderCommand {
    Render,        // INPUT -o OUTPUT
    RenderDefault, // --default -o OUTPUT
    SpeedTest,     // --speed-test [SECONDS]
    Help           // --help
};

// Records First to Last of a list, counted from 1, both included.
struct RecordRange {
    std::size_t First = 1;
    std::size_t Last = 1;
};

struct RenderOptions {
    RenderCommand Command = RenderCommand::Render;
    std::string Input;  // a fractal or list file (Render only)
    std::string Output; // a picture file, or a directory for a list file
    int Threads = 0;    // 0: one per hardware thread
    bool Quiet = false;
    bool DeepZoom = true; // --no-deep: the classic picture also where the grid cannot resolve
    ImageFormat ListFormat = ImageFormat::Png; // the pictures of a list file
    double SpeedTestSeconds = 8.64;
    std::optional<RecordRange> Records; // --records: only these records of a list
    std::optional<ImageSize> Size;      // --size: every picture drawn at this size
    int ThumbnailSide = 0;              // --thumbnail: fit the picture into this square (PNG)
    double ThumbnailSeconds = 2.0;      // --time-limit: the thumbnail's drawing time
};

// The thumbnail sizes file managers ask for stay far below this.
inline constexpr int LargestThumbnailSide = 1024;
// A thumbnail that takes longer than this is of no use to anyone.
inline constexpr double LongestThumbnailSeconds = 3600.0;

inline constexpr int MaxThreads = 1024;

// The options, or the reason the arguments are not a valid command line.
struct ParsedArguments {
    std::optional<RenderOptions> Options;
    std::string Error;
};

// Reads the arguments that follow the program name.
ParsedArguments ParseRenderArguments(std::span<const std::string> arguments);

// What --help prints: usage, options, the names of a list's pictures, the exit statuses.
std::string UsageText();

// Exit statuses.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitOutputFailed = 1; // a picture or directory could not be written
inline constexpr int ExitInputFailed = 2;  // usage error, invalid input or parameters, memory
