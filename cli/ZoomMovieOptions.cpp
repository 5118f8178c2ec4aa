// The command line of a zoom movie.
#include "cli/ZoomMovieOptions.h"

#include "cli/OutputNaming.h"
#include "cli/PictureSize.h"
#include "core/movie/ZoomMoviePlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

ParsedZoomMovieArguments Failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

// Accepts only fixed notation covering the whole text, finite and above 0: "2.5" gives 2.5, while
// "1e3", "0", "-1", "3s" and "" give nothing.
std::optional<double> ReadSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
        value <= 0.0)
        return std::nullopt;
    return value;
}

// The whole text must be decimal digits within [smallest, largest]: "007" gives 7, while " 7",
// "+7" and a value too large for size_t give nothing.
std::optional<std::size_t> ReadCount(std::string_view text, std::size_t smallest,
                                     std::size_t largest) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < smallest || value > largest)
        return std::nullopt;
    return value;
}

// A lone "-" is not an option and is taken as an input name.
bool LooksLikeOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

} // namespace

// The scan stops at "--", so arguments after it do not count. Any "--help" or "-h" before it gives
// false, even when "--zoom-movie" is also present.
bool AsksForZoomMovie(std::span<const std::string> arguments) {
    bool movie = false;
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (argument == "--help" || argument == "-h") return false; // the help tells of movies too
        if (argument == "--zoom-movie") movie = true;
    }
    return movie;
}

ParsedZoomMovieArguments ParseZoomMovieArguments(std::span<const std::string> arguments) {
    ZoomMovieOptions options;
    bool secondsGiven = false;
    std::optional<std::string> output;
    std::vector<std::string> inputs;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Each option that takes a value checks hasValue before taking arguments[++i]. The value
        // is taken even if it starts with "-".
        const bool hasValue = i + 1 < arguments.size();
        // After "--", every argument is an input, even one that starts with "-".
        if (optionsEnded || !LooksLikeOption(argument)) {
            inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--zoom-movie") {
            if (!hasValue) return Failure("--zoom-movie needs a number of seconds");
            const auto seconds = ReadSeconds(arguments[++i]);
            if (!seconds)
                return Failure("--zoom-movie needs a number of seconds above 0, not '" +
                               arguments[i] + "'");
            options.Seconds = *seconds;
            secondsGiven = true;
        } else if (argument == "--fps") {
            if (!hasValue) return Failure("--fps needs a number of frames per second");
            const auto fps = ReadCount(arguments[++i], 1, LargestFramesPerSecond);
            if (!fps)
                return Failure("--fps needs a whole number from 1 to " +
                               std::to_string(LargestFramesPerSecond) + ", not '" + arguments[i] +
                               "'");
            options.FramesPerSecond = static_cast<int>(*fps);
        } else if (argument == "--from") {
            if (!hasValue) return Failure("--from needs a magnification");
            // Kept as text; this function does no check on it.
            options.From = arguments[++i];
        } else if (argument == "--size") {
            if (!hasValue) return Failure("--size needs WIDTHxHEIGHT");
            options.Size = ParseImageSize(arguments[++i]);
            // Refuses a size that ParseImageSize rejects, or a side above LargestFrameSide.
            if (!options.Size || options.Size->Width > LargestFrameSide ||
                options.Size->Height > LargestFrameSide)
                return Failure("--size needs WIDTHxHEIGHT for a movie, each a whole number from " +
                               std::to_string(SmallestFrameSide) + " to " +
                               std::to_string(LargestFrameSide) + ", not '" + arguments[i] + "'");
        } else if (argument == "--keyframes") {
            if (!hasValue) return Failure("--keyframes needs a range FIRST-LAST");
            const std::string& range = arguments[++i];
            // Without a dash the range is one picture: "7" means 7-7. "3-10" gives 3 to 10, while
            // "3-", "-5" and "10-3" fail.
            const std::size_t dash = range.find('-');
            const auto first = ReadCount(std::string_view(range).substr(0, dash), 1, SIZE_MAX);
            const auto last =
                dash == std::string::npos
                    ? first
                    : ReadCount(std::string_view(range).substr(dash + 1), 1, SIZE_MAX);
            if (!first || !last || *last < *first)
                return Failure("--keyframes needs a range FIRST-LAST of keyframe numbers from 1, "
                               "FIRST not after LAST, not '" +
                               range + "'");
            options.FirstKeyframe = first;
            options.LastKeyframe = last;
        } else if (argument == "--assemble") {
            if (!hasValue) return Failure("--assemble needs the folder of the keyframes");
            options.KeyframeFolder = arguments[++i];
        } else if (argument == "--count-keyframes") {
            options.CountKeyframes = true;
        } else if (argument == "--threads") {
            if (!hasValue) return Failure("--threads needs a number");
            const auto threads = ReadCount(arguments[++i], 1, 1024);
            if (!threads)
                return Failure("--threads needs a whole number from 1 to 1024, not '" +
                               arguments[i] + "'");
            options.Threads = static_cast<int>(*threads);
        } else if (argument == "--quiet" || argument == "-q") {
            options.Quiet = true;
        } else if (argument == "-o" || argument == "--output") {
            if (!hasValue) return Failure(argument + " needs a file or directory name");
            // A second -o or --output fails at once instead of replacing the first.
            if (output) return Failure("more than one output given");
            output = arguments[++i];
        } else {
            return Failure("unknown option '" + argument + "' for --zoom-movie");
        }
    }

    // These checks run after the loop, so options and the input may come in any order.
    if (!secondsGiven) return Failure("--zoom-movie needs a number of seconds");
    if (inputs.size() > 1) return Failure("more than one input given");
    if (inputs.empty()) return Failure("no fractal file given");
    options.Input = inputs.front();
    if (IsListFile(options.Input)) return Failure("--zoom-movie is for fractal files");
    if (options.FirstKeyframe && options.KeyframeFolder)
        return Failure("give either --keyframes or --assemble, not both");
    // --count-keyframes returns before any output is required, and it refuses -o, --keyframes and
    // --assemble.
    if (options.CountKeyframes) {
        if (output || options.FirstKeyframe || options.KeyframeFolder)
            return Failure("--count-keyframes takes no output, --keyframes or --assemble");
        return {options, {}};
    }
    if (!output) return Failure("no output given (-o OUTPUT)");
    if (output->empty()) return Failure("the output name is empty");
    options.Output = *output;
    // With --keyframes the output is a folder of keyframes, so it needs no movie extension, and
    // Kind keeps its default of PngFolder.
    if (options.FirstKeyframe) return {options, {}}; // OUTPUT is the folder of keyframes
    // A name ending in "/" is a PNG folder; otherwise ".mp4" or ".webm" in any letter case is
    // required.
    const auto kind = MovieOutputKindForName(options.Output);
    if (!kind)
        return Failure("the movie '" + options.Output +
                       "' must end in .mp4 or .webm, or in / for a folder of PNG frames");
    options.Kind = *kind;
    return {options, {}};
}

std::string ZoomMovieUsageText() {
    return R"(Zoom movies:
  quintara-render --zoom-movie SECONDS [--fps N] [--from MAGNIFICATION] [--size WxH]
                  [--threads N] [--quiet] FRACTAL.mnd -o OUTPUT
  quintara-render --zoom-movie SECONDS [...] --count-keyframes FRACTAL.mnd
  quintara-render --zoom-movie SECONDS [...] --keyframes FIRST-LAST FRACTAL.mnd -o FOLDER
  quintara-render --zoom-movie SECONDS [...] --assemble FOLDER FRACTAL.mnd -o OUTPUT

  A movie of SECONDS zooms from MAGNIFICATION (default 0.4) into the fractal's view,
  centred on its centre; every other parameter is the fractal's. The first and the last
  frame are drawn exactly; the others are made from keyframes drawn exactly at every
  doubling of the magnification, at twice the frame size.
  --zoom-movie SECONDS  the movie's length in seconds (above 0)
  --fps N               frames per second (1 to 240, default 30)
  --from MAGNIFICATION  the first frame's magnification, below the fractal's
  --size WxH            the frame size (20 to 10000 each; default the fractal's size;
                        even sides for a video)
  -o OUTPUT             a video by its extension: .mp4 (H.264) or .webm (VP9); or, ending
                        in "/", a folder of PNG frames 00001.png, 00002.png, ...
  --count-keyframes     print how many pictures the movie draws exactly (the keyframes, the
                        first frame and the last) and do nothing else
  --keyframes FIRST-LAST
                        draw only these of those pictures (counted from 1; LAST may lie past
                        the end) into FOLDER, created if missing; pictures already there are
                        kept. Each can run on a machine of its own
  --assemble FOLDER     make the movie from the pictures drawn into FOLDER by --keyframes,
                        drawing none; it is the same, byte for byte, as a movie made at once
)";
}
