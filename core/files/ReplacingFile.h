// A file written beside its target and put in the target's place only when it is complete, so
// that a failed or interrupted write leaves the old file whole and no partial file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

class ReplacingFile {
public:
    // Unnamed where the file system can (O_TMPFILE), which cannot outlive the process whatever
    // ends it; otherwise, or when asked, a short hidden name.
    enum class Temporary { UnnamedWherePossible, Named };

    explicit ReplacingFile(std::filesystem::path target,
                           Temporary temporary = Temporary::UnnamedWherePossible);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Without a successful Commit, the target stays as it was and the temporary goes.
    ~ReplacingFile();

    // Creates the temporary in the target's directory. A named one is removed on failure and by
    // the handlers of RemoveTemporariesOnSignals.
    bool Open();
    // Buffered; false once anything has failed.
    bool Write(std::span<const std::uint8_t> bytes);
    // Writes out the buffer, syncs the data, gives the temporary the old file's permissions,
    // renames it over the target and syncs the directory, so that the new name survives a power
    // loss. False when any step fails; the target then holds its old content.
    bool Commit();

    // What went wrong (the system's text for the first failure), empty while nothing has.
    const std::string& Error() const { return error_; }

    // Makes SIGINT, SIGTERM and SIGHUP remove the named temporaries of every ReplacingFile
    // before the process ends as the signal says.
    static void RemoveTemporariesOnSignals();

private:
    bool Fail(const char* what);
    bool Flush();
    bool OpenUnnamed(const std::filesystem::path& directory);
    bool OpenNamed(const std::filesystem::path& directory);
    bool GiveName(const std::filesystem::path& directory);
    // Tries short hidden names in directory until make creates one (it fails with EEXIST when
    // the name is taken); the name becomes the temporary's.
    bool ClaimName(const std::filesystem::path& directory,
                   const std::function<bool(const std::filesystem::path&)>& make);
    void Discard();

    std::filesystem::path target_;
    Temporary kind_;
    std::filesystem::path temporary_; // empty while the file has no name
    int fd_ = -1;
    int registration_ = -1; // the slot of temporary_ among the names a signal removes
    std::vector<std::uint8_t> buffer_;
    std::string error_;
};
