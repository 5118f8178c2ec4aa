// Frames of a zoom movie made from two exactly drawn keyframes: the outer one shows all of the
// frame, the inner one (twice its magnification) the middle, sharper; both are brought to the
// frame's size by an area filter and the inner one is blended in where it covers the frame.
#pragma once

#include "core/engine/ImageBuffer.h"
#include "core/engine/ParameterIntake.h"

class WorkerPool;

// A keyframe and its scale on the frame: keyframe pixels per frame pixel. Both pictures are
// centred on the same point, and a drawing puts its centre at pixel (width/2, height/2).
struct ScaledKeyframe {
    const ImageBuffer* Picture = nullptr;
    double Scale = 1.0;
};

// Keyframe pixels per frame pixel for a keyframe of keyHeight pixels drawn at magnification
// keyMagnification, on a frame of frameHeight pixels at magnification frameMagnification.
double KeyframeScale(int keyHeight, double keyMagnification, int frameHeight,
                     double frameMagnification);

// The frame: every pixel the average of the keyframe area under it (area filter), the inner
// keyframe faded in over a margin inside its edge so that no seam shows. pool, when given,
// shares the rows out; the result is the same for every thread count.
ImageBuffer MakeFrame(const ScaledKeyframe& outer, const ScaledKeyframe& inner, ImageSize frame,
                      WorkerPool* pool);

// One keyframe alone, brought to the frame's size by the same filter.
ImageBuffer ResampleKeyframe(const ScaledKeyframe& keyframe, ImageSize frame, WorkerPool* pool);
