// A movie file written through FFmpeg's libraries: H.264 in MP4 or VP9 in WebM, chosen by the
// extension. The file is encoded into an unnamed temporary and put in the target's place only
// when complete, so that a failed or stopped movie leaves no half file. The encoding itself is
// done by the video module, loaded on the first Open.
#pragma once

#include "core/movie/VideoStreamWriter.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// ".mp4" or ".webm", in any letter case; nothing otherwise.
std::optional<VideoFormat> VideoFormatForPath(const std::filesystem::path& path);

// The 4:2:0 colour both formats carry halves the resolution of colour: sides must be even.
bool VideoTakesSize(ImageSize size);

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Prepares a movie of frames of this size at this rate; false (see Error) when it cannot.
    bool Open(const std::filesystem::path& target, VideoFormat format, ImageSize size,
              int framesPerSecond);
    // The next frame, of the opened size.
    bool AddFrame(const ImageBuffer& frame);
    // Encodes what is left, closes the container and replaces the target with the movie.
    // Without it (or when it fails) the target stays as it was.
    bool Finish();

    // What went wrong: the system's text when the file could not be written.
    const std::string& Error() const { return error_; }

private:
    bool Fail(std::string what);
    void Close();

    std::unique_ptr<VideoStreamWriter> writer_;
    std::FILE* temporary_ = nullptr;
    std::filesystem::path target_;
    std::string error_;
};
