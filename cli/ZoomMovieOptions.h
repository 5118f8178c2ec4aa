// The command line of a zoom movie: quintara-render --zoom-movie SECONDS ... FRACTAL -o OUT.
#pragma once

#include "cli/ZoomMovieJob.h"
#include "core/engine/ParameterIntake.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

struct ZoomMovieOptions {
    double Seconds = 0.0;
    int FramesPerSecond = 30;
    std::string From = "0.4";
    std::optional<ImageSize> Size;
    std::string Input;  // the fractal file
    std::string Output; // the movie, a folder of frames, or a folder of keyframes
    int Threads = 0;    // 0: one per hardware thread
    bool Quiet = false;
    // --keyframes FIRST-LAST: draw only these pictures into the folder Output.
    std::optional<std::size_t> FirstKeyframe, LastKeyframe;
    // --assemble FOLDER: make the movie from the pictures drawn into this folder.
    std::optional<std::string> KeyframeFolder;
    bool CountKeyframes = false; // --count-keyframes: print how many pictures the movie draws
    MovieOutputKind Kind = MovieOutputKind::PngFolder;
};

struct ParsedZoomMovieArguments {
    std::optional<ZoomMovieOptions> Options;
    std::string Error;
};

// True when the arguments ask for a zoom movie.
bool AsksForZoomMovie(std::span<const std::string> arguments);

// Reads the arguments that follow the program name.
ParsedZoomMovieArguments ParseZoomMovieArguments(std::span<const std::string> arguments);

// The zoom movie part of --help.
std::string ZoomMovieUsageText();
