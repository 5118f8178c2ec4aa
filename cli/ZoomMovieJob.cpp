// A zoom movie made into a file, or its keyframes drawn into a folder, headless.
#include "cli/ZoomMovieJob.h"

#include "cli/RecordRenderer.h"
#include "core/files/FileExtension.h"
#include "core/files/ImageWriter.h"
#include "core/files/ReplacingFile.h"
#include "core/movie/KeyframeFolder.h"
#include "core/movie/VideoEncoder.h"
#include "core/movie/ZoomMovieMaker.h"

#include <cstdio>
#include <system_error>

namespace {

// Making a frame from keyframes costs about this share of drawing a frame-sized picture, for
// the progress shown.
constexpr double FrameCost = 0.05;

ZoomMovieJobResult Result(ZoomMovieJobStatus status, std::string message = {}) {
    return {status, std::move(message)};
}

// The share of the job done, from the pixels drawn and the frames made.
class JobProgress {
public:
    // The total work is the pixels of pictures first to last (0-based, both included), plus
    // FrameCost times a frame's pixels for each frame. For example, two 200x100 pictures with 10
    // frames of 100x50 give 40000 + 10 × 0.05 × 5000 = 42500.
    JobProgress(const ZoomMoviePlan& plan, std::size_t first, std::size_t last, bool frames,
                const ZoomMovieJobCallbacks& callbacks)
        : callbacks_(callbacks) {
        for (std::size_t i = first; i <= last; ++i)
            total_ += Pixels(plan.Pictures()[i].Size);
        if (frames) {
            frameWork_ = FrameCost * Pixels(plan.FrameSize());
            total_ += frameWork_ * static_cast<double>(plan.FrameCount());
        }
    }

    static double Pixels(ImageSize size) {
        return static_cast<double>(size.Width) * static_cast<double>(size.Height);
    }

    // Drawing reports a picture's partial progress without adding to done_. Drawn adds its pixels
    // once it is finished, so no picture is counted twice.
    void Drawing(ImageSize size, double share) { Report(done_ + share * Pixels(size)); }
    void Drawn(ImageSize size) { Report(done_ += Pixels(size)); }
    void FrameMade() { Report(done_ += frameWork_); }

private:
    void Report(double work) const {
        // Clamped at 1. With a total of 0 (no pictures and no frames), nothing is reported and no
        // division takes place.
        if (callbacks_.Progress && total_ > 0) callbacks_.Progress(std::min(1.0, work / total_));
    }

    // Held by reference, so the callbacks must outlive this object; in both job functions they are
    // the caller's arguments.
    const ZoomMovieJobCallbacks& callbacks_;
    double total_ = 0.0;
    double done_ = 0.0;
    double frameWork_ = 0.0;
};

bool StopAsked(const ZoomMovieJobCallbacks& callbacks) {
    // An unset ShouldStop means the job is never asked to stop.
    return callbacks.ShouldStop && callbacks.ShouldStop();
}

// Draws the plan's pictures, each through RenderRecord.
class PictureDrawer {
public:
    PictureDrawer(WorkerPool& pool, const ZoomMovieJobCallbacks& callbacks, JobProgress& progress)
        : pool_(pool), callbacks_(callbacks), progress_(progress) {}

    // The picture, or nothing (Failure() says why unless the job was stopped).
    std::optional<ImageBuffer> Draw(const PlannedPicture& picture) {
        RenderCallbacks render;
        // warned_ is never reset, so only the first warning across all of this drawer's pictures
        // is passed on.
        render.Warning = [this](const std::string& message) {
            if (warned_) return;
            warned_ = true;
            if (callbacks_.Warning) callbacks_.Warning(message);
        };
        // Captures picture by reference; this is valid only while RenderRecord below runs.
        render.Progress = [&](std::int32_t value, std::int32_t total) {
            if (total > 0) progress_.Drawing(picture.Size, static_cast<double>(value) / total);
        };
        if (callbacks_.ShouldStop) render.ShouldStop = callbacks_.ShouldStop;
        RenderResult result = RenderRecord(picture.Record, pool_, render);
        // The Ok check comes before CutShort, so a failed render reports InputFailed with its
        // message even when the job was also stopped.
        if (!result.Ok) {
            failure_ = Result(ZoomMovieJobStatus::InputFailed, result.Message);
            return std::nullopt;
        }
        if (result.CutShort) {
            failure_ = Result(ZoomMovieJobStatus::Stopped);
            return std::nullopt;
        }
        progress_.Drawn(picture.Size);
        return std::move(result.Image);
    }

    // Lets the picture source record a reason that did not come from drawing (a stop, a missing
    // keyframe, a failed write), to be reported when MakeZoomMovie returns SourceFailed.
    void Fail(ZoomMovieJobResult failure) { failure_ = std::move(failure); }
    const std::optional<ZoomMovieJobResult>& Failure() const { return failure_; }

private:
    WorkerPool& pool_;
    const ZoomMovieJobCallbacks& callbacks_;
    JobProgress& progress_;
    bool warned_ = false;
    std::optional<ZoomMovieJobResult> failure_;
};

// The writer's error is added in parentheses only when it is not empty.
std::string WriteFailure(const std::filesystem::path& path, const ImageWriteResult& written) {
    return "Cannot write the picture " + path.string() +
           (written.Error.empty() ? "" : " (" + written.Error + ")");
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Errors go into error instead of being thrown. The answer is whether a directory exists
    // afterwards, so a folder that already existed counts as success.
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

} // namespace

std::optional<MovieOutputKind> MovieOutputKindForName(const std::string& name) {
    // The trailing slash is checked before the extension, so "movie.mp4/" is a folder of PNG
    // frames.
    if (!name.empty() && name.back() == '/') return MovieOutputKind::PngFolder;
    const std::string extension = LowerCaseExtension(name);
    if (extension == ".mp4") return MovieOutputKind::Mp4;
    if (extension == ".webm") return MovieOutputKind::WebM;
    return std::nullopt;
}

std::string FrameFileName(std::size_t frame) {
    char name[32];
    // frame is 0-based: frame 0 gives "00001.png" and frame 99999 gives "100000.png", wider than
    // five digits.
    std::snprintf(name, sizeof name, "%05zu.png", frame + 1);
    return name;
}

ZoomMovieJobResult MakeZoomMovieFile(const ZoomMoviePlan& plan, const std::filesystem::path& output,
                                     MovieOutputKind kind,
                                     const std::optional<std::filesystem::path>& keyframeFolder,
                                     bool drawMissing, WorkerPool& pool,
                                     const ZoomMovieJobCallbacks& callbacks) {
    // Progress covers every planned picture and every frame.
    JobProgress progress(plan, 0, plan.Pictures().size() - 1, true, callbacks);
    PictureDrawer drawer(pool, callbacks, progress);

    // Where the frames go; both are ready before anything is drawn, so that an output that
    // cannot be written is told at once.
    VideoEncoder encoder;
    if (kind == MovieOutputKind::PngFolder) {
        if (!MakeFolder(output))
            return Result(ZoomMovieJobStatus::OutputFailed,
                          "Cannot create the directory " + output.string());
    } else {
        const VideoFormat format =
            kind == MovieOutputKind::Mp4 ? VideoFormat::Mp4 : VideoFormat::WebM;
        if (!encoder.Open(output, format, plan.FrameSize(), plan.FramesPerSecond()))
            return Result(ZoomMovieJobStatus::OutputFailed,
                          "Cannot write the movie " + output.string() + ": " + encoder.Error());
    }
    // With drawMissing false the folder is only read from, so it is not created here; a folder
    // that does not exist then shows up as a missing keyframe.
    if (keyframeFolder && drawMissing && !MakeFolder(*keyframeFolder))
        return Result(ZoomMovieJobStatus::OutputFailed,
                      "Cannot create the directory " + keyframeFolder->string());

    // Called by MakeZoomMovie for each picture index. Each path that returns nothing first records
    // its reason in drawer, through Fail or through Draw.
    const PictureSource source = [&](std::size_t index) -> std::optional<ImageBuffer> {
        if (StopAsked(callbacks)) {
            drawer.Fail(Result(ZoomMovieJobStatus::Stopped));
            return std::nullopt;
        }
        const PlannedPicture& picture = plan.Pictures()[index];
        if (keyframeFolder) {
            // A keyframe found in the folder counts as drawn for progress and is used as it is, so
            // a movie made again draws nothing.
            if (auto kept = ReadKeyframe(*keyframeFolder, plan, index)) {
                progress.Drawn(picture.Size);
                return kept;
            }
            if (!drawMissing) {
                drawer.Fail(Result(ZoomMovieJobStatus::InputFailed,
                                   "The keyframe " +
                                       (*keyframeFolder / KeyframeFileName(plan, index)).string() +
                                       " is missing or cannot be read"));
                return std::nullopt;
            }
        }
        auto drawn = drawer.Draw(picture);
        // A newly drawn picture is written back to the keyframe folder so that a later run can
        // read it. A failed write ends the job with OutputFailed.
        if (drawn && keyframeFolder) {
            const std::filesystem::path path = *keyframeFolder / KeyframeFileName(plan, index);
            const ImageWriteResult written = WriteKeyframe(*keyframeFolder, plan, index, *drawn);
            if (!written.Written()) {
                drawer.Fail(Result(ZoomMovieJobStatus::OutputFailed, WriteFailure(path, written)));
                return std::nullopt;
            }
        }
        return drawn;
    };

    std::optional<ZoomMovieJobResult> sinkFailure;
    // Called for each frame. Every false return first sets sinkFailure, which the SinkFailed case
    // below dereferences.
    const FrameSink sink = [&](std::size_t frame, const ImageBuffer& image) {
        if (StopAsked(callbacks)) {
            sinkFailure = Result(ZoomMovieJobStatus::Stopped);
            return false;
        }
        if (kind == MovieOutputKind::PngFolder) {
            const std::filesystem::path path = output / FrameFileName(frame);
            const ImageWriteResult written = WriteImageFile(image, path, ImageFormat::Png);
            if (!written.Written()) {
                sinkFailure = Result(ZoomMovieJobStatus::OutputFailed, WriteFailure(path, written));
                return false;
            }
        } else if (!encoder.AddFrame(image)) {
            sinkFailure =
                Result(ZoomMovieJobStatus::OutputFailed,
                       "Cannot write the movie " + output.string() + ": " + encoder.Error());
            return false;
        }
        progress.FrameMade();
        return true;
    };

    switch (MakeZoomMovie(plan, source, sink, &pool)) {
    case MovieOutcome::SourceFailed:
        // A reason recorded through drawer is reported as it is; a SourceFailed without one is
        // reported with the size message.
        return drawer.Failure() ? *drawer.Failure()
                                : Result(ZoomMovieJobStatus::InputFailed,
                                         "A picture did not come out at its planned size");
    case MovieOutcome::SinkFailed:
        return *sinkFailure;
    case MovieOutcome::Made:
        break;
    }
    // Finish is reached only after MakeZoomMovie made every frame; a PNG folder has nothing to
    // finish.
    if (kind != MovieOutputKind::PngFolder && !encoder.Finish())
        return Result(ZoomMovieJobStatus::OutputFailed,
                      "Cannot write the movie " + output.string() + ": " + encoder.Error());
    return Result(ZoomMovieJobStatus::Done);
}

ZoomMovieJobResult DrawKeyframes(const ZoomMoviePlan& plan, std::size_t first, std::size_t last,
                                 const std::filesystem::path& folder, WorkerPool& pool,
                                 const ZoomMovieJobCallbacks& callbacks) {
    if (!MakeFolder(folder))
        return Result(ZoomMovieJobStatus::OutputFailed,
                      "Cannot create the directory " + folder.string());
    // first and last count from 1 and become 0-based indices here: a range of 3-5 draws indices 2,
    // 3 and 4.
    JobProgress progress(plan, first - 1, last - 1, false, callbacks);
    PictureDrawer drawer(pool, callbacks, progress);
    for (std::size_t index = first - 1; index < last; ++index) {
        const PlannedPicture& picture = plan.Pictures()[index];
        // A keyframe that can already be read from the folder is kept and not drawn again, so
        // reruns and overlapping ranges only add the missing ones.
        if (ReadKeyframe(folder, plan, index)) {
            progress.Drawn(picture.Size);
            continue;
        }
        const auto drawn = drawer.Draw(picture);
        // Draw returns nothing only after setting failure_, so the dereference always has a value.
        if (!drawn) return *drawer.Failure();
        const std::filesystem::path path = folder / KeyframeFileName(plan, index);
        const ImageWriteResult written = WriteKeyframe(folder, plan, index, *drawn);
        if (!written.Written())
            return Result(ZoomMovieJobStatus::OutputFailed, WriteFailure(path, written));
    }
    return Result(ZoomMovieJobStatus::Done);
}
