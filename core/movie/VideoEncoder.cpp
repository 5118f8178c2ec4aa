// A movie file written through the video module, via a temporary file.
#include "core/movie/VideoEncoder.h"

#include "core/files/FileExtension.h"
#include "core/files/ReplacingFile.h"

#include <dlfcn.h>

#include <cstdint>
#include <vector>

namespace {

constexpr const char* ModuleName = "libquintara-video.so";

struct LoadedModule {
    VideoModuleEntry Entry = nullptr;
    std::string Error;
};

// The module is looked for beside the program (the build tree), in the directory above it (the
// build tree's bench/), then where the install puts it relative to the program's directory. It
// stays loaded for the rest of the run.
LoadedModule LoadModule() {
    LoadedModule loaded;
    std::error_code ignored;
    const std::filesystem::path directory =
        std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    for (const std::filesystem::path& candidate :
         {directory / ModuleName, directory.parent_path() / ModuleName,
          directory / QUINTARA_VIDEO_MODULE_FROM_PROGRAM / ModuleName}) {
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            if (loaded.Error.empty() && std::filesystem::exists(candidate, ignored))
                loaded.Error = ::dlerror();
            continue;
        }
        loaded.Entry = reinterpret_cast<VideoModuleEntry>(::dlsym(module, VideoModuleEntryName));
        if (loaded.Entry) return loaded;
    }
    if (loaded.Error.empty())
        loaded.Error = std::string("the video module ") + ModuleName + " is not installed";
    return loaded;
}

// Loaded once, on the first video, from whichever thread makes it.
const LoadedModule& Module() {
    static const LoadedModule module = LoadModule();
    return module;
}

} // namespace

std::optional<VideoFormat> VideoFormatForPath(const std::filesystem::path& path) {
    const std::string extension = LowerCaseExtension(path);
    if (extension == ".mp4") return VideoFormat::Mp4;
    if (extension == ".webm") return VideoFormat::WebM;
    return std::nullopt;
}

bool VideoTakesSize(ImageSize size) {
    return size.Width % 2 == 0 && size.Height % 2 == 0;
}

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
    Close();
}

void VideoEncoder::Close() {
    writer_.reset();
    if (temporary_) std::fclose(temporary_);
    temporary_ = nullptr;
}

bool VideoEncoder::Fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    Close();
    return false;
}

bool VideoEncoder::Open(const std::filesystem::path& target, VideoFormat format, ImageSize size,
                        int framesPerSecond) {
    Close();
    target_ = target;
    error_.clear();
    if (!VideoTakesSize(size)) return Fail("a video needs an even width and height");
    {
        // Find out now, not after the whole movie is drawn, whether the target can be written.
        ReplacingFile probe(target);
        if (!probe.Open()) return Fail(probe.Error());
    }
    if (!Module().Entry) return Fail(Module().Error);
    writer_.reset(Module().Entry());
    if (!writer_) return Fail("out of memory");

    // The MP4 muxer seeks back to write sizes, which the replacing file (append only) cannot
    // do: the movie goes into an unnamed temporary first, gone whatever ends the process.
    temporary_ = std::tmpfile();
    if (!temporary_) return Fail("cannot create a temporary file");
    if (!writer_->Open(temporary_, format, size, framesPerSecond)) return Fail(writer_->Error());
    return true;
}

bool VideoEncoder::AddFrame(const ImageBuffer& frame) {
    if (!writer_) return Fail("the movie is not open");
    if (!writer_->AddFrame(frame)) return Fail(writer_->Error());
    return true;
}

bool VideoEncoder::Finish() {
    if (!writer_) return Fail("the movie is not open");
    if (!writer_->Finish()) return Fail(writer_->Error());
    if (std::fflush(temporary_) != 0 || std::fseek(temporary_, 0, SEEK_SET) != 0)
        return Fail("cannot write the movie");

    ReplacingFile file(target_);
    if (!file.Open()) return Fail(file.Error());
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), temporary_);
        if (got > 0 && !file.Write(std::span(buffer.data(), got))) return Fail(file.Error());
        if (got < buffer.size()) break;
    }
    if (std::ferror(temporary_)) return Fail("cannot read the encoded movie back");
    if (!file.Commit()) return Fail(file.Error());
    Close();
    return true;
}
