// The frames of a zoom movie, in order, from the pictures its plan draws exactly.
#pragma once

#include "core/engine/ImageBuffer.h"
#include "core/movie/ZoomMoviePlan.h"

#include <cstddef>
#include <functional>
#include <optional>

class WorkerPool;

// Gives one of the plan's pictures (drawn, or read from a folder of keyframes); nothing when
// it cannot (the source says why to its own user) or when the movie is being stopped.
using PictureSource = std::function<std::optional<ImageBuffer>(std::size_t picture)>;
// Takes the frames in order, counted from 0; false stops the movie (a write failed).
using FrameSink = std::function<bool(std::size_t frame, const ImageBuffer& image)>;

enum class MovieOutcome {
    Made,
    SourceFailed, // a picture could not be had, or was not of its planned size
    SinkFailed
};

// Makes every frame: the first and the last are their pictures as drawn, every other one is
// resampled from its two keyframes. Asks the source for each picture once, in the plan's
// order, and keeps no more than two keyframes at a time.
MovieOutcome MakeZoomMovie(const ZoomMoviePlan& plan, const PictureSource& source,
                           const FrameSink& sink, WorkerPool* pool);
