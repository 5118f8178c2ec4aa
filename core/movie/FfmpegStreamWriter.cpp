// The video module's writer, through FFmpeg's libraries.
#include "core/movie/FfmpegStreamWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdint>

namespace {

// The buffer is owned by the I/O context once it is given to it, and ~State frees it through
// io->buffer, since libavformat may replace it with another buffer.
constexpr int IoBufferSize = 1 << 16;

// The MP4 muxer seeks back to write sizes: the file must be seekable.
int WritePacket(void* opaque, std::uint8_t* bytes, int size) {
    // A short write returns AVERROR(EIO), so the muxer stops instead of going on with a file that
    // has a gap in it.
    std::FILE* file = static_cast<std::FILE*>(opaque);
    return std::fwrite(bytes, 1, static_cast<std::size_t>(size), file) ==
                   static_cast<std::size_t>(size)
               ? size
               : AVERROR(EIO);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    std::FILE* file = static_cast<std::FILE*>(opaque);
    // AVSEEK_SIZE asks for the file's size without moving. The size is measured by seeking to the
    // end, and then the old position is restored.
    if (whence & AVSEEK_SIZE) {
        const long here = std::ftell(file);
        if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return AVERROR(EIO);
        const long size = std::ftell(file);
        std::fseek(file, here, SEEK_SET);
        return size;
    }
    // AVSEEK_FORCE is only a hint bit and is masked off, leaving SEEK_SET, SEEK_CUR or SEEK_END
    // for fseek. Offsets are limited to the range of long.
    if (std::fseek(file, static_cast<long>(offset), whence & ~AVSEEK_FORCE) != 0)
        return AVERROR(EIO);
    return std::ftell(file);
}

std::string AvErrorText(int code) {
    // The buffer is zero-filled, so the text is still terminated if av_strerror writes nothing.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

struct FfmpegStreamWriter::State {
    AVIOContext* io = nullptr;
    AVFormatContext* container = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t nextPts = 0;
    ImageSize size;

    // The FFmpeg free functions used here take a null pointer, so a State left half built by a
    // failed Open is torn down by this same code.
    ~State() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
        if (container) avformat_free_context(container);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

FfmpegStreamWriter::FfmpegStreamWriter() = default;
FfmpegStreamWriter::~FfmpegStreamWriter() = default;

bool FfmpegStreamWriter::Fail(std::string what, int code) {
    // Only the first failure's text is kept. Resetting the state frees everything, so later calls
    // fail as "not open" while Error still names the cause.
    if (error_.empty()) error_ = code != 0 ? what + ": " + AvErrorText(code) : std::move(what);
    state_.reset();
    return false;
}

bool FfmpegStreamWriter::Open(std::FILE* file, VideoFormat format, ImageSize size,
                              int framesPerSecond) {
    error_.clear();
    // The encoders' banners and statistics are no news to the user; errors come back here.
    av_log_set_level(AV_LOG_ERROR);
    // Open replaces any earlier state and drops it. The file itself is never closed here; it stays
    // with the caller.
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.size = size;

    const bool mp4 = format == VideoFormat::Mp4;
    // The named encoders are tried first. If they are missing, any encoder registered for the
    // codec is used.
    const AVCodec* encoder = avcodec_find_encoder_by_name(mp4 ? "libx264" : "libvpx-vp9");
    if (!encoder) encoder = avcodec_find_encoder(mp4 ? AV_CODEC_ID_H264 : AV_CODEC_ID_VP9);
    if (!encoder)
        return Fail(mp4 ? "no H.264 encoder is installed" : "no VP9 encoder is installed");

    auto* ioBuffer = static_cast<std::uint8_t*>(av_malloc(IoBufferSize));
    if (!ioBuffer) return Fail("out of memory");
    s.io = avio_alloc_context(ioBuffer, IoBufferSize, 1, file, nullptr, WritePacket, Seek);
    if (!s.io) {
        av_free(ioBuffer);
        return Fail("out of memory");
    }
    // The muxer is chosen by its short name. No file name is given because output goes through the
    // custom I/O context.
    int code = avformat_alloc_output_context2(&s.container, nullptr, mp4 ? "mp4" : "webm", nullptr);
    if (code < 0) return Fail("cannot set up the container", code);
    s.container->pb = s.io;
    s.container->flags |= AVFMT_FLAG_CUSTOM_IO;

    s.codec = avcodec_alloc_context3(encoder);
    if (!s.codec) return Fail("out of memory");
    s.codec->width = size.Width;
    s.codec->height = size.Height;
    // With a time base of 1/fps, each pts is a frame count. At 30 fps, frame 45 has pts 45, which
    // is 1.5 s, and gop_size makes a keyframe every 60 frames.
    s.codec->time_base = AVRational{1, framesPerSecond};
    s.codec->framerate = AVRational{framesPerSecond, 1};
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    s.codec->gop_size = framesPerSecond * 2;
    // What swscale's RGB to YUV conversion writes, said in the stream so that players undo it.
    s.codec->color_range = AVCOL_RANGE_MPEG;
    s.codec->colorspace = AVCOL_SPC_SMPTE170M;
    s.codec->color_primaries = AVCOL_PRI_SMPTE170M;
    s.codec->color_trc = AVCOL_TRC_SMPTE170M;
    // The global-header flag must be set before avcodec_open2 so that the encoder puts its headers
    // in extradata, which the container writes.
    if (s.container->oformat->flags & AVFMT_GLOBALHEADER)
        s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Fractals are all fine detail: a constant quality high enough that it survives.
    if (mp4) {
        av_opt_set(s.codec->priv_data, "preset", "medium", 0);
        av_opt_set(s.codec->priv_data, "crf", "18", 0);
    } else {
        av_opt_set(s.codec->priv_data, "crf", "24", 0);
        av_opt_set(s.codec->priv_data, "deadline", "good", 0);
        av_opt_set(s.codec->priv_data, "cpu-used", "4", 0);
        av_opt_set_int(s.codec->priv_data, "row-mt", 1, 0);
        // With bit_rate 0 and a crf set, libvpx encodes at constant quality rather than to a
        // target rate.
        s.codec->bit_rate = 0;
    }
    code = avcodec_open2(s.codec, encoder, nullptr);
    if (code < 0) return Fail("cannot start the encoder", code);

    s.stream = avformat_new_stream(s.container, nullptr);
    if (!s.stream) return Fail("out of memory");
    // avformat_write_header may change the stream's time base, which is why Drain rescales each
    // packet.
    s.stream->time_base = s.codec->time_base;
    s.stream->avg_frame_rate = s.codec->framerate;
    code = avcodec_parameters_from_context(s.stream->codecpar, s.codec);
    if (code < 0) return Fail("cannot set up the stream", code);
    code = avformat_write_header(s.container, nullptr);
    if (code < 0) return Fail("cannot write the container's header", code);

    // Source and target are the same size, so the scaler only converts RGB0 to YUV 4:2:0.
    s.scaler = sws_getContext(size.Width, size.Height, AV_PIX_FMT_RGB0, size.Width, size.Height,
                              AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.scaler || !s.frame || !s.packet) return Fail("out of memory");
    s.frame->format = AV_PIX_FMT_YUV420P;
    s.frame->width = size.Width;
    s.frame->height = size.Height;
    code = av_frame_get_buffer(s.frame, 0);
    if (code < 0) return Fail("out of memory", code);
    return true;
}

bool FfmpegStreamWriter::Drain(bool flushing) {
    State& s = *state_;
    for (;;) {
        const int code = avcodec_receive_packet(s.codec, s.packet);
        // EAGAIN means the encoder wants more input. EOF ends the loop only while flushing;
        // otherwise it counts as a failure.
        if (code == AVERROR(EAGAIN) || (flushing && code == AVERROR_EOF)) return true;
        if (code < 0) return Fail("the encoder failed", code);
        av_packet_rescale_ts(s.packet, s.codec->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        const int written = av_interleaved_write_frame(s.container, s.packet);
        if (written < 0) return Fail("cannot write the movie", written);
    }
}

bool FfmpegStreamWriter::AddFrame(const ImageBuffer& image) {
    if (!state_) return Fail("the movie is not open");
    State& s = *state_;
    if (image.Width() != s.size.Width || image.Height() != s.size.Height)
        return Fail("a frame is not of the movie's size");
    // The encoder may still hold references to the frame's buffers, so they are made writable
    // before they are overwritten.
    int code = av_frame_make_writable(s.frame);
    if (code < 0) return Fail("out of memory", code);
    // $00BBGGRR pixels are the bytes R, G, B, 0 in memory: FFmpeg's RGB0.
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(image.Pixels().data());
    const std::uint8_t* planes[1] = {pixels};
    // The stride assumes 4 bytes per pixel with no padding between rows of the ImageBuffer.
    const int strides[1] = {4 * s.size.Width};
    sws_scale(s.scaler, planes, strides, 0, s.size.Height, s.frame->data, s.frame->linesize);
    s.frame->pts = s.nextPts++;
    code = avcodec_send_frame(s.codec, s.frame);
    if (code < 0) return Fail("the encoder failed", code);
    return Drain(false);
}

bool FfmpegStreamWriter::Finish() {
    if (!state_) return Fail("the movie is not open");
    State& s = *state_;
    // Sending a null frame puts the encoder into draining mode. Drain(true) then collects the
    // packets it still holds until EOF.
    int code = avcodec_send_frame(s.codec, nullptr);
    if (code < 0) return Fail("the encoder failed", code);
    if (!Drain(true)) return false;
    code = av_write_trailer(s.container);
    if (code < 0) return Fail("cannot finish the movie", code);
    // A failed WritePacket or Seek may only show in io->error after the final flush, so it is
    // checked here before success is reported.
    avio_flush(s.io);
    if (s.io->error < 0) return Fail("cannot write the movie", s.io->error);
    state_.reset();
    return true;
}

// The exported C factory lets the video module be looked up by name. The caller owns the returned
// writer.
extern "C" __attribute__((visibility("default"))) VideoStreamWriter*
QuintaraNewVideoStreamWriter() {
    return new FfmpegStreamWriter();
}
