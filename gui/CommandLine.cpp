// The window program's command line and the texts it prints.
#include "gui/CommandLine.h"

#include "gui/ProgramIdentity.h"

// Checks each argument in turn, and only before "--" can it be an option. "--help" or "-h" returns
// a new line at once, which drops any file and mistake already seen. After "--" every argument,
// even "--help", can only be the file. For example, "a.mnd -x" gives Mistake with the file a.mnd,
// and "-x --version" gives ShowVersion.
CommandLine CommandLine::Parse(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded &&
            (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            CommandLine help;
            help.request_ = Request::ShowHelp;
            return help;
        }
        if (!optionsEnded && argument == QLatin1String("--version")) {
            line.request_ = Request::ShowVersion; // --help still wins if it comes later
            continue;
        }
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // The size check keeps a lone "-" out of this branch, so it can become the file. Only the
        // first unknown option is reported.
        if (!optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            if (line.mistake_.isEmpty())
                line.mistake_ = QStringLiteral("unknown option '%1'").arg(argument);
            continue;
        }
        if (line.file_.isEmpty()) line.file_ = argument;
    }
    // Returns a new line, so the version is shown even when a mistake or a file was also found.
    if (line.request_ == Request::ShowVersion) {
        CommandLine version;
        version.request_ = Request::ShowVersion;
        return version;
    }
    if (!line.mistake_.isEmpty()) line.request_ = Request::Mistake;
    return line;
}

QString CommandLine::UsageText() {
    return QStringLiteral(R"(Usage:
  quintara [FILE]
  quintara --help
  quintara --version

Explores the Mandelbrot and Julia sets in true colour, every number computed in the
80-bit extended format.

  FILE       a fractal file (.mnd) to draw at start-up instead of the starting
             fractal, or a list file (.mnl, in any letter case) whose records are
             added to the history list before the starting fractal is drawn. A file
             that cannot be read is reported
  --help     show this text and exit
  --version  show the version and the licence and exit

Fractals are drawn without a window by quintara-render (see quintara-render --help).
)");
}

// The licence text starts with a newline, so the program title is printed on a line of its own.
QString CommandLine::VersionText() {
    return ProgramTitle + QStringLiteral(R"(
Licence GPL-3.0-or-later: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)");
}
