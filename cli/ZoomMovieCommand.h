// quintara-render --zoom-movie: the movie, its keyframe slices, or their count.
#pragma once

#include "cli/ZoomMovieOptions.h"

// Returns the exit status: 0 made, 1 an output could not be written, 2 a bad value, an
// unreadable fractal or a missing keyframe.
int RunZoomMovieCommand(const ZoomMovieOptions& options);
