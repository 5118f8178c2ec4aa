// quintara-render --zoom-movie: the movie, its keyframe slices, or their count.
#include "cli/ZoomMovieCommand.h"

#include "cli/ProgressBar.h"
#include "cli/RenderOptions.h"
#include "core/engine/WorkerPool.h"
#include "core/files/RecordFile.h"
#include "core/movie/VideoEncoder.h"

#include <cmath>
#include <cstdio>

#include <unistd.h>

namespace {

void PrintError(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
}

// Prints the message for every status except Done. A stopped job falls through to ExitInputFailed,
// the same exit status as an input failure.
int ExitStatusOf(const ZoomMovieJobResult& result) {
    switch (result.Status) {
    case ZoomMovieJobStatus::Done:
        return ExitSuccess;
    case ZoomMovieJobStatus::OutputFailed:
        PrintError(result.Message);
        return ExitOutputFailed;
    case ZoomMovieJobStatus::InputFailed:
    case ZoomMovieJobStatus::Stopped:
        break;
    }
    PrintError(result.Message);
    return ExitInputFailed;
}

} // namespace

int RunZoomMovieCommand(const ZoomMovieOptions& options) {
    const auto loaded = ReadFractalFile(options.Input);
    if (!loaded) {
        PrintError("File " + options.Input + " is not a valid Quintara file");
        return ExitInputFailed;
    }
    // Only a warning: the record was still read, and the command goes on.
    if (loaded->WasOldVersion)
        PrintError("File " + options.Input + " appears to be an old version file.");

    const ZoomMovieSettings settings{options.Seconds, options.FramesPerSecond, options.From,
                                     options.Size};
    const auto outcome = ZoomMoviePlan::Make(loaded->Record, settings);
    if (!outcome.Plan) {
        PrintError("quintara-render: " + outcome.Error);
        return ExitInputFailed;
    }
    const ZoomMoviePlan& plan = *outcome.Plan;
    const std::size_t pictures = plan.Pictures().size();
    // Prints the number of exactly drawn pictures on stdout and returns before any worker pool,
    // progress bar or output is made.
    if (options.CountKeyframes) {
        std::printf("%zu\n", pictures);
        return ExitSuccess;
    }
    // Only a whole MP4 or WebM movie needs the even-size check; --keyframes writes single
    // pictures, and a PNG folder accepts any size.
    const bool video = !options.FirstKeyframe && options.Kind != MovieOutputKind::PngFolder;
    if (video && !VideoTakesSize(plan.FrameSize())) {
        PrintError("quintara-render: a video needs an even width and height, not " +
                   std::to_string(plan.FrameSize().Width) + " x " +
                   std::to_string(plan.FrameSize().Height) + " (give --size)");
        return ExitInputFailed;
    }

    WorkerPool pool(options.Threads);
    // The bar is shown only when not quiet and stderr is a terminal, so redirected output gets no
    // progress lines.
    ProgressBar bar(stderr, !options.Quiet && ::isatty(STDERR_FILENO) == 1);
    ZoomMovieJobCallbacks callbacks;
    callbacks.Warning = PrintError;
    // The job's share from 0 to 1 is shown as a count out of 1000: a share of 0.4567 is rounded to
    // 457 of 1000.
    callbacks.Progress = [&bar](double share) {
        bar.Update(static_cast<std::int32_t>(std::lround(share * 1000)), 1000);
    };
    bar.Begin(options.Output);

    ZoomMovieJobResult result;
    if (options.FirstKeyframe) {
        // FIRST counts from 1, so FIRST equal to the number of pictures is still allowed. A LAST
        // past the end is cut down by the min below: 5-99 on 12 pictures draws pictures 5 to 12.
        if (*options.FirstKeyframe > pictures) {
            bar.End();
            PrintError("quintara-render: the movie draws " + std::to_string(pictures) +
                       " keyframes: --keyframes " + std::to_string(*options.FirstKeyframe) + "-" +
                       std::to_string(*options.LastKeyframe) + " starts past the last");
            return ExitInputFailed;
        }
        result =
            DrawKeyframes(plan, *options.FirstKeyframe, std::min(*options.LastKeyframe, pictures),
                          options.Output, pool, callbacks);
    } else {
        std::optional<std::filesystem::path> folder;
        // Without --assemble no folder is passed and drawMissing is true. With it, pictures come
        // only from that folder, and a missing one fails the job.
        if (options.KeyframeFolder) folder = *options.KeyframeFolder;
        result = MakeZoomMovieFile(plan, options.Output, options.Kind, folder,
                                   !options.KeyframeFolder, pool, callbacks);
    }
    bar.End();
    return ExitStatusOf(result);
}
