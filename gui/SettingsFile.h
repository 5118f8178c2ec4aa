// The settings file ("quintara.ini"). The file is read again before every write, so that what
// others wrote into it since stays; a file that cannot be read is left as it is.
#pragma once

#include "core/settings/ProgramSettings.h"

#include <QString>

#include <functional>

class IniFile;
class Prompts;

class SettingsFile {
public:
    // reportWriteFailure shows the message of a failed write (the caller keeps other windows
    // from covering it); it is called once a run, as every later write would fail the same way.
    SettingsFile(Prompts& prompts, std::function<void(const QString&)> reportWriteFailure);

    // Empty for none: then nothing is read or written.
    QString path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }

    // The settings at start-up; the defaults, with a warning, when the file cannot be read.
    ProgramSettings readAtStart();
    // Reads the file again, lets change set what the program writes at its end and writes it.
    // False, after telling the user, when the file could not be read or written.
    bool update(const std::function<void(ProgramSettings&)>& change);
    // Writes the starting fractal's path, or "None", at once.
    bool writeStartingValues(const QString& value);
    // Where the Starting Values dialog looks for fractal files: beside the settings file.
    QString fractalDirectory() const;

private:
    bool readable(const IniFile& file);
    bool write(const IniFile& file);

    Prompts& prompts_;
    std::function<void(const QString&)> reportWriteFailure_;
    QString path_;
    bool writeFailureShown_ = false;
};
