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

    // Follows the target through symbolic links to the file they name, refuses a target that
    // is no regular file or that the user may not write, and creates the temporary in the
    // directory of that file. A named one is removed on failure and by the handlers of
    // RemoveTemporariesOnSignals.
    bool Open();
    // Buffered; false once anything has failed.
    bool Write(std::span<const std::uint8_t> bytes);
    // Writes out the buffer, syncs the data, gives the temporary the old file's owner and
    // permissions, renames it over the target and syncs the directory, so that the new name
    // survives a power loss. False when the target still holds its old content; true once the
    // new content is in place, even when the directory sync then fails (see Warning).
    bool Commit();

    // What went wrong (the system's text for the first failure), empty while nothing has.
    const std::string& Error() const { return error_; }
    // After a successful Commit: what could not be made sure of, empty when nothing.
    std::string Warning() const;
    // The file that is replaced: the target, or the file its links lead to. Known after Open.
    const std::filesystem::path& Destination() const { return destination_; }

    // Makes the signals that end a process by default (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
    // SIGPIPE, SIGALRM, SIGUSR1 and the like) remove the named temporaries of every
    // ReplacingFile before the process ends as the signal says.
    static void RemoveTemporariesOnSignals();

private:
    // Notes what failed with the reason errno gives, and returns false.
    bool Fail(const std::string& what);
    bool Flush();
    bool CheckDestination();
    bool OpenUnnamed(const std::filesystem::path& directory);
    bool OpenNamed(const std::filesystem::path& directory);
    bool GiveName(const std::filesystem::path& directory);
    // Tries short hidden names in directory until make creates one (it fails with EEXIST when
    // the name is taken); the name becomes the temporary's.
    bool ClaimName(const std::filesystem::path& directory,
                   const std::function<bool(const std::filesystem::path&)>& make);
    void KeepOwnerAndPermissions();
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path destination_; // target_ with its links followed
    std::filesystem::path directory_;   // where destination_ lies
    Temporary kind_;
    std::filesystem::path temporary_; // empty while the file has no name
    int fd_ = -1;
    int registration_ = -1; // the slot of temporary_ among the names a signal removes
    std::vector<std::uint8_t> buffer_;
    std::string error_;
    int directorySyncError_ = 0; // errno of a failed sync after the rename
};
