// The command line of quintara-render: what to do, read from the arguments, and its help text.
#include "cli/RenderOptions.h"

#include "cli/PictureSize.h"
#include "core/engine/IterationSpeed.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace {

// Every rejection in ParseRenderArguments returns through here, so the caller finds Options empty
// exactly when Error holds the reason.
ParsedArguments Failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

// The whole text must be a decimal integer: from_chars stops at the first non-digit, so "12x"
// leaves stop short of end and is refused; a leading "+" or space, or a value outside int, sets an
// error. For example, "0" with smallest 1 gives nullopt, and "8" within 1..1024 gives 8.
std::optional<int> ReadWholeNumber(const std::string& text, int smallest, int largest) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < smallest || value > largest)
        return std::nullopt;
    return value;
}

// Fixed format reads "2", "2.5" and ".5" but stops before the "e3" of "1e3", so stop != end
// refuses it. The isfinite check refuses any infinite or NaN result, and zero or negative values
// are refused as well.
std::optional<double> ReadSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !std::isfinite(value) || value <= 0.0)
        return std::nullopt;
    return value;
}

// Takes a string_view because ReadRecordRange passes it the pieces on either side of the dash.
// Empty text is refused, and 0 is refused because records are counted from 1.
std::optional<std::size_t> ReadRecordNumber(std::string_view text) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 1) return std::nullopt;
    return value;
}

// "A-B" or a single "A".
std::optional<RecordRange> ReadRecordRange(std::string_view text) {
    // Without a dash, find gives npos, substr(0, npos) is the whole text, and last is first: "7"
    // becomes 7-7. "3-10" gives 3..10; "10-3" fails the last < first test; "-5" and "3-" leave an
    // empty side and fail; "3-4-5" fails because "4-5" stops at its dash.
    const std::size_t dash = text.find('-');
    const auto first = ReadRecordNumber(text.substr(0, dash));
    const auto last =
        dash == std::string_view::npos ? first : ReadRecordNumber(text.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    return RecordRange{*first, *last};
}

// A lone "-" has size 1, so it is taken as an input name rather than an option; "-1" counts as an
// option.
bool LooksLikeOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

} // namespace

// Works in two phases: the loop reads each argument and fails at once on an unknown option or a
// bad value, then the checks after it judge how the options combine. --help returns as soon as it
// is met, so arguments after it are never checked.
ParsedArguments ParseRenderArguments(std::span<const std::string> arguments) {
    RenderOptions options;
    // Starts from the SpeedTestSeconds constant, so a bare --speed-test measures for that long.
    options.SpeedTestSeconds = SpeedTestSeconds;
    // The *Given flags note options whose values may equal the defaults, so the later checks can
    // tell "--format png" or "--threads 4" apart from no option at all.
    bool useDefault = false, speedTest = false, formatGiven = false, threadsGiven = false;
    bool timeLimitGiven = false;
    std::optional<std::string> output;
    std::vector<std::string> inputs;
    // After "--", every argument is an input, even one that starts with '-'.
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The value after an option is taken whatever it is, so "-o --quiet" writes to a file
        // named "--quiet".
        const bool hasValue = i + 1 < arguments.size();
        if (optionsEnded || !LooksLikeOption(argument)) {
            inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.Command = RenderCommand::Help;
            return {options, {}};
        } else if (argument == "-o" || argument == "--output") {
            if (!hasValue) return Failure(argument + " needs a file or directory name");
            // A second -o is refused rather than letting the last one win.
            if (output) return Failure("more than one output given");
            output = arguments[++i];
        } else if (argument == "--threads") {
            if (!hasValue) return Failure("--threads needs a number");
            const auto threads = ReadWholeNumber(arguments[++i], 1, MaxThreads);
            if (!threads)
                return Failure("--threads needs a whole number from 1 to " +
                               std::to_string(MaxThreads) + ", not '" + arguments[i] + "'");
            options.Threads = *threads;
            threadsGiven = true;
        } else if (argument == "--quiet" || argument == "-q") {
            options.Quiet = true;
        } else if (argument == "--no-deep") {
            options.DeepZoom = false;
        } else if (argument == "--format") {
            if (!hasValue) return Failure("--format needs png or bmp");
            const std::string& name = arguments[++i];
            if (name == "png")
                options.ListFormat = ImageFormat::Png;
            else if (name == "bmp")
                options.ListFormat = ImageFormat::Bmp;
            else
                return Failure("--format needs png or bmp, not '" + name + "'");
            formatGiven = true;
        } else if (argument == "--records") {
            if (!hasValue) return Failure("--records needs a range FIRST-LAST");
            options.Records = ReadRecordRange(arguments[++i]);
            if (!options.Records)
                return Failure("--records needs a range FIRST-LAST of record numbers from 1, "
                               "FIRST not after LAST, not '" +
                               arguments[i] + "'");
        } else if (argument == "--size") {
            if (!hasValue) return Failure("--size needs WIDTHxHEIGHT");
            options.Size = ParseImageSize(arguments[++i]);
            if (!options.Size)
                return Failure("--size needs WIDTHxHEIGHT, each a whole number from " +
                               std::to_string(SmallestImageSide) + " to " +
                               std::to_string(LargestImageSide) + ", not '" + arguments[i] + "'");
        } else if (argument == "--thumbnail") {
            if (!hasValue) return Failure("--thumbnail needs a size in pixels");
            const auto side =
                ReadWholeNumber(arguments[++i], SmallestImageSide, LargestThumbnailSide);
            if (!side)
                return Failure(
                    "--thumbnail needs a whole number from " + std::to_string(SmallestImageSide) +
                    " to " + std::to_string(LargestThumbnailSide) + ", not '" + arguments[i] + "'");
            options.ThumbnailSide = *side;
        } else if (argument == "--time-limit") {
            if (!hasValue) return Failure("--time-limit needs a number of seconds");
            const auto seconds = ReadSeconds(arguments[++i]);
            // ReadSeconds only demands more than 0, so the upper limit is checked here: "3600"
            // passes, "3600.5" fails. The message casts the limit to int so that it reads "3600".
            if (!seconds || *seconds > LongestThumbnailSeconds)
                return Failure("--time-limit needs a number of seconds above 0 and at most " +
                               std::to_string(static_cast<int>(LongestThumbnailSeconds)) +
                               ", not '" + arguments[i] + "'");
            options.ThumbnailSeconds = *seconds;
            timeLimitGiven = true;
        } else if (argument == "--default") {
            useDefault = true;
        } else if (argument == "--speed-test") {
            speedTest = true;
            // The duration is optional: a following number belongs to the option.
            if (hasValue && !LooksLikeOption(arguments[i + 1])) {
                const auto seconds = ReadSeconds(arguments[++i]);
                if (!seconds)
                    return Failure("--speed-test needs a positive number of seconds, not '" +
                                   arguments[i] + "'");
                options.SpeedTestSeconds = *seconds;
            }
        } else {
            return Failure("unknown option '" + argument + "'");
        }
    }

    // The speed test must stand alone, but --quiet and --no-deep are not in this list, so they
    // pass and are ignored.
    if (speedTest) {
        if (useDefault || output || !inputs.empty() || formatGiven || threadsGiven ||
            options.Records || options.Size || options.ThumbnailSide != 0 || timeLimitGiven)
            return Failure("--speed-test takes no other arguments");
        options.Command = RenderCommand::SpeedTest;
        return {options, {}};
    }

    // The order of these checks decides which message a line with several faults gets;
    // inputs.front() below relies on the check that refuses a missing input.
    if (inputs.size() > 1) return Failure("more than one input given");
    if (useDefault && !inputs.empty()) return Failure("give either INPUT or --default, not both");
    if (!useDefault && inputs.empty()) return Failure("no input given");
    if (!output) return Failure("no output given (-o OUTPUT)");
    // Reached with "-o ''", which passes the hasValue test.
    if (output->empty()) return Failure("the output name is empty");

    options.Command = useDefault ? RenderCommand::RenderDefault : RenderCommand::Render;
    options.Output = *output;
    if (!useDefault) options.Input = inputs.front();

    // Whether the input is a list decides what OUTPUT means from here on: a directory for a list,
    // a picture file otherwise.
    const bool listInput = !useDefault && IsListFile(options.Input);
    if (options.Records && !listInput) return Failure("--records is for list files");
    if (timeLimitGiven && options.ThumbnailSide == 0)
        return Failure("--time-limit is for --thumbnail");
    // A thumbnail returns before the extension check, so OUTPUT may have any name. --default with
    // --thumbnail passes too, since listInput is false then.
    if (options.ThumbnailSide != 0) {
        if (listInput) return Failure("--thumbnail is for fractal files");
        if (options.Size) return Failure("give either --size or --thumbnail, not both");
        if (formatGiven) return Failure("--format is for list files; a thumbnail is always PNG");
        return {options, {}}; // always PNG, whatever OUTPUT is called
    }
    // A list's OUTPUT is a directory, and its format comes from --format, so no extension is
    // checked.
    if (listInput) return {options, {}}; // OUTPUT is a directory
    if (formatGiven)
        return Failure("--format is for list files; the extension of OUTPUT chooses the format");
    // RenderFractalFile and RenderDefault dereference ImageFormatForPath(Output) without checking
    // it, relying on this refusal of names that do not end in .png or .bmp.
    if (!ImageFormatForPath(options.Output))
        return Failure("the output '" + options.Output + "' must end in .png or .bmp");
    return {options, {}};
}

// --help prints this text followed by ZoomMovieUsageText. The limits it gives for --thumbnail
// (1024), --time-limit (3600) and --threads (1 to MaxThreads) are LargestThumbnailSide,
// LongestThumbnailSeconds and MaxThreads written out, and its exit statuses are ExitSuccess,
// ExitOutputFailed and ExitInputFailed.
std::string UsageText() {
    return R"(Usage:
  quintara-render [--threads N] [--quiet] [--no-deep] [--size WxH] INPUT -o OUTPUT
  quintara-render [--threads N] [--quiet] [--no-deep] [--size WxH] --default -o OUTPUT
  quintara-render [--threads N] [--quiet] [--no-deep] [--size WxH] [--format png|bmp]
                  [--records FIRST-LAST] LIST.mnl -o DIRECTORY
  quintara-render [--threads N] [--no-deep] [--time-limit SECONDS] --thumbnail SIZE INPUT
                  -o OUTPUT
  quintara-render --speed-test [SECONDS]
  quintara-render --help

Renders fractals without a window, drawn exactly as the Start command draws them.

  INPUT             a fractal file (1023 bytes; 4353-byte files of the old version are
                    converted) or a list file (extension .mnl, in any letter case)
  -o OUTPUT         the picture to write; its extension chooses the format: .png or .bmp
                    (24-bit colour). For a list file, the directory to write the pictures
                    in, created if missing
  --default         render the built-in starting fractal instead of INPUT
  --threads N       compute with N threads (default: all cores); never changes a pixel
  --quiet           no progress bar (it is shown only when standard error is a terminal)
  --no-deep         draw views too deep for the double pixel grid the classic way too
                    (by default they are drawn on the deep path, as exact arithmetic
                    gives them)
  --format png|bmp  the format of a list file's pictures (default png)
  --records FIRST-LAST
                    draw only records FIRST to LAST of the list (counted from 1; a single
                    number draws one record), under the names a whole run gives them. LAST
                    may lie past the list's end; FIRST may not
  --size WxH        draw at W x H pixels (each 20 to 20000) instead of the record's size,
                    keeping its centre, magnification and aspect: the same plane height
  --thumbnail SIZE  draw a fractal file's picture fitted into SIZE x SIZE pixels (20 to
                    1024), its proportions kept, and write it as PNG whatever OUTPUT's
                    name. The drawing stops after --time-limit seconds (default 2) and the
                    picture is written as far as it got: the coarse preview comes first
  --time-limit SECONDS
                    the longest a thumbnail is drawn (default 2, at most 3600)
  --speed-test [SECONDS]
                    measure the iteration speed for SECONDS (default 8.64) and print
                    "Iteractions for second:" followed by the figure
  --help            show this text

Names of a list file's pictures:
  the record's 1-based number in the list with at least four digits, a dash, the record's
  name with every character outside A-Z a-z 0-9 . _ - replaced by "_", and the extension,
  for example "0001-Mand001.png". An existing picture of that name is replaced.

Exit statuses:
  0  success
  1  a picture (or the output directory) could not be written; no partial file is left
  2  usage error, an input that cannot be read or is not a valid Quintara file, a parameter
     that fails its check, a --records range that starts past the list's end, an OUTPUT
     that is the input file (under any name or link), or not enough memory for the
     picture. A list file goes on past a failing record and ends with 2
     (which also wins over 1)
)";
}
