// The interface of the video module: a movie encoded through FFmpeg's libraries into a
// seekable file. The module (libquintara-video.so) is loaded only when a video is made, so
// that the programs start, and draw pictures, without mapping FFmpeg's libraries at all.
#pragma once

#include "core/engine/ImageBuffer.h"
#include "core/engine/ParameterIntake.h"

#include <cstdio>
#include <string>

enum class VideoFormat { Mp4, WebM };

class VideoStreamWriter {
public:
    virtual ~VideoStreamWriter() = default;
    // Prepares a movie of frames of this size at this rate, written into file (open for
    // reading and writing, positioned at its start).
    virtual bool Open(std::FILE* file, VideoFormat format, ImageSize size, int framesPerSecond) = 0;
    virtual bool AddFrame(const ImageBuffer& frame) = 0;
    // Encodes what is left and closes the container; the file then holds the whole movie.
    virtual bool Finish() = 0;
    virtual const std::string& Error() const = 0;
};

// The module's one entry point, looked up by this name.
inline constexpr const char* VideoModuleEntryName = "QuintaraNewVideoStreamWriter";
using VideoModuleEntry = VideoStreamWriter* (*)();
