// quintara-render: draws fractal and list files into PNG or BMP pictures, without a window.
#include "cli/OutputNaming.h"
#include "cli/PictureSize.h"
#include "cli/ProgressBar.h"
#include "cli/RecordRenderer.h"
#include "cli/RenderOptions.h"
#include "cli/TerminalText.h"
#include "cli/ZoomMovieCommand.h"
#include "core/engine/IterationSpeed.h"
#include "core/engine/WorkerPool.h"
#include "core/files/ImageWriter.h"
#include "core/files/ListFileReader.h"
#include "core/files/RecordFile.h"
#include "core/files/ReplacingFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

// Whatever ran out of memory where no more precise message is given; printed without
// allocating.
constexpr const char* OutOfMemoryMessage = "Not enough memory.\n";

// Messages quote record names and texts from the input: their control characters are shown
// escaped, never sent to the terminal.
void PrintError(const std::string& message) {
    std::fputs(EscapedForTerminal(message, true).c_str(), stderr);
    std::fputc('\n', stderr);
}

std::string NotValidMessage(const std::string& path) {
    return "File " + path + " is not a valid Quintara file";
}

// A file that exists but could not be read says why, rather than that it is not valid.
std::string UnreadableOrNotValidMessage(const std::string& path, const std::string& whyUnreadable) {
    if (whyUnreadable.empty()) return NotValidMessage(path);
    return "File " + path + " cannot be read: " + whyUnreadable;
}

std::string UnreadableRecordMessage(const std::string& path, std::size_t number,
                                    const std::string& why) {
    return "File " + path + ": record " + std::to_string(number) + " cannot be read: " + why;
}

// The record at the size --size asks for, if it does.
FractalRecord Resized(const FractalRecord& record, const RenderOptions& options) {
    return options.Size ? WithImageSize(record, *options.Size) : record;
}

// What every drawing of one run shares.
class RenderSession {
public:
    explicit RenderSession(const RenderOptions& options)
        : input_(options.Input), pool_(options.Threads),
          bar_(stderr, !options.Quiet && ::isatty(STDERR_FILENO) == 1), deepZoom_(options.DeepZoom) {}

    // Draws record and writes it to path; context, when not empty, heads every message (the
    // record's place in a list). Returns the exit status of this one picture.
    // shouldStop, when set, may end the drawing early; the picture is then written as far as
    // it got, with a notice naming what was drawn (drawnName: the input, which the user knows,
    // rather than the output, which a file manager makes up).
    int Render(const FractalRecord& record, const std::filesystem::path& path, ImageFormat format,
               const std::string& context, std::function<bool()> shouldStop = {},
               const std::string& drawnName = {}) {
        const auto report = [&context](const std::string& message) {
            PrintError(context.empty() ? message : context + "\n" + message);
        };
        // The input is never replaced by its own picture, whatever name or link leads to it.
        std::error_code ignored;
        if (!input_.empty() && std::filesystem::equivalent(path, input_, ignored)) {
            report("The output " + path.string() + " is the input file " + input_.string() +
                   "; it is left as it is.");
            return ExitInputFailed;
        }
        RenderCallbacks callbacks;
        callbacks.Warning = report;
        callbacks.Progress = [this](std::int32_t value, std::int32_t total) {
            bar_.Update(value, total);
        };
        callbacks.ShouldStop = std::move(shouldStop);
        bar_.Begin(path.filename().string());
        const RenderResult result = RenderRecord(record, pool_, callbacks, deepZoom_);
        bar_.End();
        if (!result.Ok) {
            report(result.Message);
            return ExitInputFailed;
        }
        if (result.CutShort)
            report("The drawing of " + drawnName +
                   " ran out of time; the picture shows it as far as it got.");
        const ImageWriteResult written = WriteImageFile(result.Image, path, format);
        switch (written.Status) {
        case ImageWriteStatus::Written:
            if (!written.Warning.empty())
                report("The picture " + path.string() + " is written, but " + written.Warning +
                       ".");
            return ExitSuccess;
        case ImageWriteStatus::NoMemory:
            report("Not enough memory to write the picture of " +
                   std::to_string(result.Image.Width()) + " x " +
                   std::to_string(result.Image.Height()) + " pixels to " + path.string() + ".");
            return ExitInputFailed;
        case ImageWriteStatus::Failed:
            break;
        }
        report("Cannot write the picture " + path.string() + ": " + written.Error);
        return ExitOutputFailed;
    }

private:
    std::filesystem::path input_; // empty when nothing is read
    WorkerPool pool_;
    ProgressBar bar_;
    bool deepZoom_;
};

int RenderFractalFile(const RenderOptions& options) {
    std::string whyUnreadable;
    const auto loaded = ReadFractalFile(options.Input, &whyUnreadable);
    if (!loaded) {
        PrintError(UnreadableOrNotValidMessage(options.Input, whyUnreadable));
        return ExitInputFailed;
    }
    if (loaded->WasOldVersion)
        PrintError("File " + options.Input + " appears to be an old version file.");
    RenderSession session(options);
    return session.Render(Resized(loaded->Record, options), options.Output,
                          *ImageFormatForPath(options.Output), {});
}

// A fractal file or the starting fractal fitted into a square, drawn for at most the time
// limit. The picture is at most LargestThumbnailSide pixels square and the file read at most
// 4353 bytes, so neither the size nor the iteration limit a file gives can make it slow or big.
int RenderThumbnail(const RenderOptions& options) {
    FractalRecord record = StartingRecord("");
    if (!options.Input.empty()) {
        std::string whyUnreadable;
        const auto loaded = ReadFractalFile(options.Input, &whyUnreadable);
        if (!loaded) {
            PrintError(UnreadableOrNotValidMessage(options.Input, whyUnreadable));
            return ExitInputFailed;
        }
        record = loaded->Record;
    }
    // Sizes that do not read are left to the intake, which reports them and draws nothing.
    if (const auto size = ImageSizeForTexts(record.Width.Get(), record.Height.Get()))
        record = WithImageSize(record, FitIntoSquare(*size, options.ThumbnailSide));
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(options.ThumbnailSeconds));
    RenderSession session(options);
    return session.Render(
        record, options.Output, ImageFormat::Png, {},
        [deadline] { return std::chrono::steady_clock::now() >= deadline; },
        options.Input.empty() ? std::string("the starting fractal") : options.Input);
}

int RenderListFile(const RenderOptions& options) {
    // Record by record: an endless or growing file costs one record of memory at a time.
    ListFileReader list(options.Input);
    if (!list.IsOpen()) {
        // A missing list is not valid, as a missing fractal file is.
        PrintError(std::filesystem::exists(options.Input)
                       ? UnreadableOrNotValidMessage(options.Input, list.Problem())
                       : NotValidMessage(options.Input));
        return ExitInputFailed;
    }

    // --records draws part of the list under the names a whole run gives; a range that
    // reaches past the end stops there, so equal slices can cover any list.
    const std::size_t first = options.Records ? options.Records->First : 1;
    const std::size_t last =
        options.Records ? options.Records->Last : std::numeric_limits<std::size_t>::max();
    std::size_t number = 1;
    std::optional<FractalRecord> record = list.Next();
    for (; record && number < first; ++number)
        record = list.Next();
    if (!record) {
        const std::size_t count = number - 1;
        if (!list.Problem().empty()) {
            PrintError(UnreadableRecordMessage(options.Input, number, list.Problem()));
        } else if (count == 0) {
            PrintError("File " + options.Input + " holds no whole fractal record");
        } else {
            PrintError("File " + options.Input + " holds " + std::to_string(count) +
                       (count == 1 ? " record" : " records") + ": --records " +
                       std::to_string(options.Records->First) + "-" +
                       std::to_string(options.Records->Last) + " starts past its end");
        }
        return ExitInputFailed;
    }

    const std::filesystem::path directory = options.Output;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!std::filesystem::is_directory(directory, error)) {
        PrintError("Cannot create the directory " + options.Output);
        return ExitOutputFailed;
    }

    // Every record is tried; the worst status is the run's (an input fault wins over a write
    // fault).
    RenderSession session(options);
    int status = ExitSuccess;
    for (; record && number <= last; ++number) {
        const std::string context = "Record " + std::to_string(number) + ", \"" +
                                    EscapedForTerminal(record->Name.Get()) + "\":";
        const std::filesystem::path path =
            directory / ListEntryFileName(number, record->Name.Get(), options.ListFormat);
        status = std::max(
            status, session.Render(Resized(*record, options), path, options.ListFormat, context));
        if (number < last) record = list.Next();
    }
    // A read error ends the list early: the records after it were not drawn.
    if (!list.Problem().empty() && number <= last) {
        PrintError(UnreadableRecordMessage(options.Input, number, list.Problem()));
        status = std::max(status, int{ExitInputFailed});
    }
    return status;
}

int RenderDefault(const RenderOptions& options) {
    RenderSession session(options);
    return session.Render(Resized(StartingRecord(""), options), options.Output,
                          *ImageFormatForPath(options.Output), {});
}

int RunSpeedTestCommand(const RenderOptions& options) {
    const auto origin = std::chrono::steady_clock::now();
    const auto now = [origin] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
    };
    // The formula of a fresh start: z^2, without squaring the point.
    const SpeedTestResult result =
        RunSpeedTest(SpeedTestValues(FormulaPower::Square, false), options.SpeedTestSeconds, now);
    std::printf("%s\n", SpeedTestMessage(result.IterationsPerSecond).c_str());
    return ExitSuccess;
}

int Run(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (AsksForZoomMovie(arguments)) {
        const ParsedZoomMovieArguments movie = ParseZoomMovieArguments(arguments);
        if (!movie.Options) {
            PrintError("quintara-render: " + movie.Error);
            PrintError("Try 'quintara-render --help'.");
            return ExitInputFailed;
        }
        return RunZoomMovieCommand(*movie.Options);
    }
    const ParsedArguments parsed = ParseRenderArguments(arguments);
    if (!parsed.Options) {
        PrintError("quintara-render: " + parsed.Error);
        PrintError("Try 'quintara-render --help'.");
        return ExitInputFailed;
    }
    const RenderOptions& options = *parsed.Options;
    switch (options.Command) {
    case RenderCommand::Help:
        std::fputs((UsageText() + "\n" + ZoomMovieUsageText()).c_str(), stdout);
        return ExitSuccess;
    case RenderCommand::SpeedTest:
        return RunSpeedTestCommand(options);
    case RenderCommand::RenderDefault:
        return options.ThumbnailSide != 0 ? RenderThumbnail(options) : RenderDefault(options);
    case RenderCommand::Render:
        break;
    }
    if (options.ThumbnailSide != 0) return RenderThumbnail(options);
    return IsListFile(options.Input) ? RenderListFile(options) : RenderFractalFile(options);
}

} // namespace

int main(int argc, char* argv[]) {
    // An interrupted write leaves no temporary file behind.
    ReplacingFile::RemoveTemporariesOnSignals();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs(OutOfMemoryMessage, stderr);
    } catch (const std::system_error& error) {
        // The worker threads could not be started: the memory (or the thread limit) is spent.
        if (error.code() != std::errc::resource_unavailable_try_again) throw;
        std::fputs(OutOfMemoryMessage, stderr);
    }
    return ExitInputFailed;
}
