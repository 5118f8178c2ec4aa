// The command line of quintara-render: what to do, read from the arguments, and its help text.
#pragma once

#include "cli/OutputNaming.h"

#include <optional>
#include <span>
#include <string>

enum class RenderCommand {
    Render,        // INPUT -o OUTPUT
    RenderDefault, // --default -o OUTPUT
    SpeedTest,     // --speed-test [SECONDS]
    Help           // --help
};

struct RenderOptions {
    RenderCommand Command = RenderCommand::Render;
    std::string Input;  // a fractal or list file (Render only)
    std::string Output; // a picture file, or a directory for a list file
    int Threads = 0;    // 0: one per hardware thread
    bool Quiet = false;
    ImageFormat ListFormat = ImageFormat::Png; // the pictures of a list file
    double SpeedTestSeconds = 8.64;
};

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
