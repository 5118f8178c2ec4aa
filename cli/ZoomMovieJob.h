// A zoom movie made into a file (MP4, WebM or a folder of PNG frames), or its keyframes drawn
// into a folder, headless: what quintara-render and the window's movie dialog both run. The
// pictures are drawn by RenderRecord, exactly as Start draws them.
#pragma once

#include "core/movie/ZoomMoviePlan.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class WorkerPool;

enum class MovieOutputKind { Mp4, WebM, PngFolder };

// By the name: ".mp4" or ".webm" (any letter case), or a trailing "/" for a folder of frames.
std::optional<MovieOutputKind> MovieOutputKindForName(const std::string& name);

// "00001.png": the frame's number counted from 1, at least five digits.
std::string FrameFileName(std::size_t frame);

struct ZoomMovieJobCallbacks {
    // A message that does not stop the movie (an unknown palette name), given once.
    std::function<void(const std::string&)> Warning;
    // The share of the whole job done, 0 to 1, often.
    std::function<void(double)> Progress;
    // When set, asked often; true stops the job, and a movie file is then not written.
    std::function<bool()> ShouldStop;
};

enum class ZoomMovieJobStatus {
    Done,
    Stopped,
    InputFailed, // a picture could not be drawn, or a keyframe is missing from the folder
    OutputFailed // the movie, a frame or a keyframe could not be written
};

struct ZoomMovieJobResult {
    ZoomMovieJobStatus Status = ZoomMovieJobStatus::Done;
    std::string Message; // why, when not done; lines separated by "\n"
};

// Makes the movie into output. keyframeFolder, when given, is where pictures are taken from
// when they are there and written to when they were drawn, so that the same movie made again
// draws nothing; with drawMissing false a missing one fails the job (assembling a movie from
// keyframes drawn elsewhere).
ZoomMovieJobResult MakeZoomMovieFile(const ZoomMoviePlan& plan, const std::filesystem::path& output,
                                     MovieOutputKind kind,
                                     const std::optional<std::filesystem::path>& keyframeFolder,
                                     bool drawMissing, WorkerPool& pool,
                                     const ZoomMovieJobCallbacks& callbacks);

// Draws pictures first to last of the plan (counted from 1, both included, last no further
// than the plan's end) into the folder, created if missing. Pictures already there are kept.
ZoomMovieJobResult DrawKeyframes(const ZoomMoviePlan& plan, std::size_t first, std::size_t last,
                                 const std::filesystem::path& folder, WorkerPool& pool,
                                 const ZoomMovieJobCallbacks& callbacks);
