// The video module's writer: H.264 (libx264) in MP4 or VP9 (libvpx-vp9) in WebM, through
// FFmpeg's libraries, into a seekable file.
#pragma once

#include "core/movie/VideoStreamWriter.h"

#include <memory>

class FfmpegStreamWriter : public VideoStreamWriter {
public:
    FfmpegStreamWriter();
    ~FfmpegStreamWriter() override;

    bool Open(std::FILE* file, VideoFormat format, ImageSize size, int framesPerSecond) override;
    bool AddFrame(const ImageBuffer& frame) override;
    bool Finish() override;
    const std::string& Error() const override { return error_; }

private:
    struct State;
    bool Fail(std::string what, int code = 0);
    bool Drain(bool flushing);

    std::unique_ptr<State> state_;
    std::string error_;
};
