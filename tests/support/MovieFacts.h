// What a movie file holds, read back through libavformat (independent of the encoder).
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <filesystem>
#include <string>

namespace movie_facts {

// Every field starts empty, so a file that cannot be opened, or whose streams cannot be read,
// gives Read false with zeros.
struct MovieFacts {
    bool Read = false;
    int Frames = 0; // packets of the video stream: one per frame
    int Width = 0, Height = 0;
    double Seconds = 0.0;
    std::string Codec;
};

inline MovieFacts ReadMovie(const std::filesystem::path& path) {
    MovieFacts facts;
    AVFormatContext* container = nullptr;
    // On failure the container stays null and nothing needs closing, so facts is returned as it
    // was made.
    if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0) return facts;
    // Only a file with exactly one stream is read. Any other count leaves every fact at its
    // default.
    if (avformat_find_stream_info(container, nullptr) >= 0 && container->nb_streams == 1) {
        const AVStream* stream = container->streams[0];
        facts.Width = stream->codecpar->width;
        facts.Height = stream->codecpar->height;
        facts.Codec = avcodec_get_name(stream->codecpar->codec_id);
        // duration is given in AV_TIME_BASE units, so dividing by it gives seconds.
        facts.Seconds = static_cast<double>(container->duration) / AV_TIME_BASE;
        AVPacket* packet = av_packet_alloc();
        // Counts every packet up to the end of the file. The packet is unreferenced each time so
        // that it can be reused.
        while (av_read_frame(container, packet) >= 0) {
            ++facts.Frames;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        facts.Read = true;
    }
    avformat_close_input(&container);
    return facts;
}

} // namespace movie_facts
