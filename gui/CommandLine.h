// The window program's command line: a file to open at start-up, or a request answered on the
// terminal without opening a window (the usage, the version, or a mistake in the arguments).
#pragma once

#include <QString>
#include <QStringList>

class CommandLine {
public:
    enum class Request { OpenWindow, ShowHelp, ShowVersion, Mistake };

    // The arguments after the program's name. --help and --version win wherever they stand
    // (before "--"), so that they answer even among options the toolkit takes; any other
    // argument starting with "-" is a mistake, unless it follows "--" or is "-" itself. The
    // first remaining argument is the file; later ones are ignored, as a file manager passes
    // one file per start.
    static CommandLine Parse(const QStringList& arguments);

    Request request() const { return request_; }
    // The fractal or list file to open; empty for none.
    const QString& file() const { return file_; }
    // For a mistake: what is wrong, as one line without the program's name.
    const QString& mistake() const { return mistake_; }

    static QString UsageText();
    static QString VersionText();

private:
    Request request_ = Request::OpenWindow;
    QString file_;
    QString mistake_;
};
