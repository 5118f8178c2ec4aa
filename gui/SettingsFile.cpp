// Reading and writing the settings file.
#include "gui/SettingsFile.h"

#include "core/settings/IniFile.h"
#include "gui/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <filesystem>
#include <system_error>
#include <utility>

SettingsFile::SettingsFile(Prompts& prompts, std::function<void(const QString&)> reportWriteFailure)
    : prompts_(prompts), reportWriteFailure_(std::move(reportWriteFailure)) {}

ProgramSettings SettingsFile::readAtStart() {
    const IniFile file =
        path_.isEmpty() ? IniFile() : IniFile::Load(std::filesystem::path(path_.toStdString()));
    // A file that cannot be read gives the defaults; it is left as it is (see update).
    if (!file.ReadError().empty())
        prompts_.warning(QStringLiteral("The settings file %1 cannot be read: %2.\r"
                                        "Quintara starts with its default settings and leaves "
                                        "the file as it is.")
                             .arg(path_, QString::fromStdString(file.ReadError())));
    return ReadProgramSettings(file);
}

bool SettingsFile::update(const std::function<void(ProgramSettings&)>& change) {
    if (path_.isEmpty()) return true;
    IniFile file = IniFile::Load(std::filesystem::path(path_.toStdString()));
    if (!readable(file)) return false;
    ProgramSettings settings = ReadProgramSettings(file);
    change(settings);
    WriteProgramSettings(file, settings);
    return write(file);
}

bool SettingsFile::writeStartingValues(const QString& value) {
    if (path_.isEmpty()) return true;
    // Read again, so that the rest of the file stays as it is.
    IniFile file = IniFile::Load(std::filesystem::path(path_.toStdString()));
    if (!readable(file)) return false;
    WriteStartingValues(file, value.toStdString());
    return write(file);
}

QString SettingsFile::fractalDirectory() const {
    return path_.isEmpty() ? QCoreApplication::applicationDirPath()
                           : QFileInfo(path_).absolutePath();
}

bool SettingsFile::readable(const IniFile& file) {
    // Writing over a file that could not be read would lose whatever it holds.
    if (file.ReadError().empty()) return true;
    prompts_.error(QStringLiteral("The settings file %1 cannot be read: %2.\r"
                                  "It is left as it is; the settings are not saved.")
                       .arg(path_, QString::fromStdString(file.ReadError())));
    return false;
}

bool SettingsFile::write(const IniFile& file) {
    const std::filesystem::path path(path_.toStdString());
    std::error_code ignored; // a missing directory shows as the failed write below
    std::filesystem::create_directories(path.parent_path(), ignored);
    const FileWriteResult written = file.Save(path);
    if (written) return true;
    // A write-protected file stays as the user made it.
    if (!writeFailureShown_)
        reportWriteFailure_(
            QStringLiteral("Unable to write to %1\r%2.\rNo file on disk has been changed.")
                .arg(path_, QString::fromStdString(written.Error)));
    writeFailureShown_ = true;
    return false;
}
