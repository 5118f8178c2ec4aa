// The command line of quintara-render: what to do, read from the arguments, and its help text.
#include "cli/RenderOptions.h"

#include "engine/SpeedTest.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace {

ParsedArguments Failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

std::optional<int> ReadThreadCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > MaxThreads) return std::nullopt;
    return value;
}

std::optional<double> ReadSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !std::isfinite(value) || value <= 0.0)
        return std::nullopt;
    return value;
}

bool LooksLikeOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

} // namespace

ParsedArguments ParseRenderArguments(std::span<const std::string> arguments) {
    RenderOptions options;
    options.SpeedTestSeconds = SpeedTestSeconds;
    bool useDefault = false, speedTest = false, formatGiven = false, threadsGiven = false;
    std::optional<std::string> output;
    std::vector<std::string> inputs;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
            if (output) return Failure("more than one output given");
            output = arguments[++i];
        } else if (argument == "--threads") {
            if (!hasValue) return Failure("--threads needs a number");
            const auto threads = ReadThreadCount(arguments[++i]);
            if (!threads)
                return Failure("--threads needs a whole number from 1 to " +
                               std::to_string(MaxThreads) + ", not '" + arguments[i] + "'");
            options.Threads = *threads;
            threadsGiven = true;
        } else if (argument == "--quiet" || argument == "-q") {
            options.Quiet = true;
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

    if (speedTest) {
        if (useDefault || output || !inputs.empty() || formatGiven || threadsGiven)
            return Failure("--speed-test takes no other arguments");
        options.Command = RenderCommand::SpeedTest;
        return {options, {}};
    }

    if (inputs.size() > 1) return Failure("more than one input given");
    if (useDefault && !inputs.empty()) return Failure("give either INPUT or --default, not both");
    if (!useDefault && inputs.empty()) return Failure("no input given");
    if (!output) return Failure("no output given (-o OUTPUT)");
    if (output->empty()) return Failure("the output name is empty");

    options.Command = useDefault ? RenderCommand::RenderDefault : RenderCommand::Render;
    options.Output = *output;
    if (!useDefault) options.Input = inputs.front();

    const bool listInput = !useDefault && IsListFile(options.Input);
    if (listInput) return {options, {}}; // OUTPUT is a directory
    if (formatGiven)
        return Failure("--format is for list files; the extension of OUTPUT chooses the format");
    if (!ImageFormatForPath(options.Output))
        return Failure("the output '" + options.Output + "' must end in .png or .bmp");
    return {options, {}};
}

std::string UsageText() {
    return R"(Usage:
  quintara-render [--threads N] [--quiet] INPUT -o OUTPUT
  quintara-render [--threads N] [--quiet] --default -o OUTPUT
  quintara-render [--threads N] [--quiet] [--format png|bmp] LIST.mnl -o DIRECTORY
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
  --format png|bmp  the format of a list file's pictures (default png)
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
     that fails its check, or not enough memory for the picture. A list file goes on past a
     failing record and ends with 2 (which also wins over 1)
)";
}
