// A file written beside its target and renamed over it when complete.
#include "core/files/ReplacingFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 1 << 16;

// The named temporaries that exist right now, for the signal handlers: fixed storage, claimed
// and released with atomics, so that a handler can read it at any moment.
struct TemporarySlot {
    std::atomic<bool> claimed{false};
    std::atomic<bool> ready{false};
    char path[4096];
};
std::array<TemporarySlot, 16> temporarySlots;

int RegisterTemporary(const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (text.size() >= sizeof(TemporarySlot::path)) return -1;
    for (std::size_t i = 0; i < temporarySlots.size(); ++i) {
        TemporarySlot& slot = temporarySlots[i];
        bool expected = false;
        if (!slot.claimed.compare_exchange_strong(expected, true)) continue;
        std::memcpy(slot.path, text.c_str(), text.size() + 1);
        slot.ready.store(true);
        return static_cast<int>(i);
    }
    return -1; // more at once than the handlers can follow: written without that safeguard
}

void ReleaseTemporary(int slot) {
    if (slot < 0) return;
    temporarySlots[static_cast<std::size_t>(slot)].ready.store(false);
    temporarySlots[static_cast<std::size_t>(slot)].claimed.store(false);
}

void RemoveTemporariesAndEnd(int signal) {
    for (const TemporarySlot& slot : temporarySlots)
        if (slot.ready.load()) ::unlink(slot.path);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// The signals that end a process by default and that a handler may catch. SIGPROF and SIGTRAP
// are left to profilers and debuggers.
constexpr std::array EndingSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,  SIGALRM,
                                   SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM};

// Follows path through symbolic links to the name of the file they lead to, which may not
// exist yet (a new file is then created there, as a write through the link would). Each
// relative link is read from the directory that holds it.
bool FollowLinks(std::filesystem::path& path) {
    constexpr int MaxLinks = 40; // as the kernel allows
    for (int followed = 0; followed <= MaxLinks; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char text[4096];
        const ssize_t size = ::readlink(path.c_str(), text, sizeof text);
        if (size < 0) return false;
        if (static_cast<std::size_t>(size) == sizeof text) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::filesystem::path link(std::string(text, static_cast<std::size_t>(size)));
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    errno = ELOOP;
    return false;
}

// Short on purpose: a name that is long already still leaves room for it.
std::filesystem::path TemporaryName(const std::filesystem::path& directory) {
    static std::atomic<unsigned> counter{0};
    return directory /
           (".quintara-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp");
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target, Temporary temporary)
    : target_(std::move(target)), kind_(temporary) {}

ReplacingFile::~ReplacingFile() {
    Discard();
}

void ReplacingFile::RemoveTemporariesOnSignals() {
    for (const int signal : EndingSignals) {
        struct sigaction current {};
        // A signal the caller ignores (nohup) stays ignored, and one it handles stays its own.
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0)
            continue;
        struct sigaction handler {};
        handler.sa_handler = RemoveTemporariesAndEnd;
        sigfillset(&handler.sa_mask);
        ::sigaction(signal, &handler, nullptr);
    }
}

bool ReplacingFile::Fail(const std::string& what) {
    const int error = errno;
    if (error_.empty()) error_ = what + ": " + std::generic_category().message(error);
    return false;
}

bool ReplacingFile::CheckDestination() {
    destination_ = target_;
    if (!FollowLinks(destination_)) return Fail("cannot follow the links to the file");
    directory_ = destination_.parent_path();
    if (directory_.empty()) directory_ = ".";
    // Only a file that is there is looked at; what keeps a new one from being made is told
    // when the temporary cannot be created.
    struct stat info {};
    if (::stat(destination_.c_str(), &info) != 0) return true;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return Fail("cannot replace the file");
    }
    if (!S_ISREG(info.st_mode)) {
        // A device or pipe would be swapped for a plain file.
        if (error_.empty()) error_ = "it is not a regular file";
        return false;
    }
    // Replacing goes through the folder, which would let a file be replaced that the user may
    // not write; such a file is refused as writing it in place would be.
    if (::faccessat(AT_FDCWD, destination_.c_str(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        const char* what = error == EACCES || error == EPERM ? "the file is write-protected"
                                                             : "cannot write the file";
        errno = error;
        return Fail(what);
    }
    return true;
}

bool ReplacingFile::Open() {
    buffer_.reserve(BufferSize);
    if (!CheckDestination()) return false;
    return (kind_ == Temporary::UnnamedWherePossible && OpenUnnamed(directory_)) ||
           OpenNamed(directory_);
}

bool ReplacingFile::OpenUnnamed(const std::filesystem::path& directory) {
    // The name is given later through /proc, which must therefore be there.
    if (::access("/proc/self/fd", X_OK) != 0) return false;
    fd_ = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return fd_ >= 0;
}

bool ReplacingFile::ClaimName(const std::filesystem::path& directory,
                              const std::function<bool(const std::filesystem::path&)>& make) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name is the temporary's before the file exists, and registered too, so that
        // neither a failing allocation nor a signal can come between and leave it behind.
        temporary_ = TemporaryName(directory);
        registration_ = RegisterTemporary(temporary_);
        if (make(temporary_)) return true;
        const int error = errno;
        ReleaseTemporary(registration_);
        registration_ = -1;
        temporary_.clear();
        errno = error;
        if (errno != EEXIST && errno != EINTR) break;
    }
    return false;
}

bool ReplacingFile::OpenNamed(const std::filesystem::path& directory) {
    const bool opened = ClaimName(directory, [this](const std::filesystem::path& candidate) {
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd_ >= 0;
    });
    if (opened) return true;
    // Say which folder, and that the file itself is fine when it is only the folder.
    const int error = errno;
    const bool refused = error == EACCES || error == EPERM || error == EROFS;
    const bool fileIsThere = ::access(destination_.c_str(), F_OK) == 0;
    const std::string what = refused && fileIsThere
                                 ? "the folder " + directory.string() +
                                       " does not allow new files, which replacing the file needs"
                                 : "cannot create a file in the folder " + directory.string();
    errno = error;
    return Fail(what);
}

bool ReplacingFile::GiveName(const std::filesystem::path& directory) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const bool named = ClaimName(directory, [&self](const std::filesystem::path& candidate) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
               0;
    });
    return named || Fail("cannot name the file");
}

bool ReplacingFile::Flush() {
    if (!error_.empty()) return false;
    if (!WriteAll(fd_, buffer_.data(), buffer_.size())) return Fail("cannot write");
    buffer_.clear();
    return true;
}

bool ReplacingFile::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || !error_.empty()) return false;
    if (buffer_.size() + bytes.size() > BufferSize && !Flush()) return false;
    if (bytes.size() >= BufferSize) {
        if (!WriteAll(fd_, bytes.data(), bytes.size())) return Fail("cannot write");
        return true;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return true;
}

// Replacing a file keeps its owner and permissions, as rewriting it in place would. Best
// effort only: only root may give a file to another user, and some file systems (FAT on a
// memory stick) keep neither but store data fine.
void ReplacingFile::KeepOwnerAndPermissions() {
    struct stat old {};
    struct stat made {};
    if (::stat(destination_.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
    if (::fstat(fd_, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd_, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither owner nor group may be set by this user: the file is the user's own then.
    }
    // After the owner, since a change of owner clears the set-ID bits.
    (void)::fchmod(fd_, old.st_mode & 07777);
}

bool ReplacingFile::Commit() {
    if (fd_ < 0 || !Flush()) return false;
    KeepOwnerAndPermissions();
    if (::fsync(fd_) != 0) return Fail("cannot write");

    if (temporary_.empty() && !GiveName(directory_)) return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail("cannot write");
    if (::rename(temporary_.c_str(), destination_.c_str()) != 0)
        return Fail("cannot replace the file");
    temporary_.clear();
    ReleaseTemporary(registration_);
    registration_ = -1;

    // The new name is in the directory, which must reach the disk too. File systems that
    // cannot sync a directory say so with EINVAL; nothing more can be done there. The new
    // content is in place whatever happens here, so a failure is only a warning.
    const int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return true;
    if (::fsync(dir) != 0 && errno != EINVAL && errno != EROFS) directorySyncError_ = errno;
    ::close(dir);
    return true;
}

std::string ReplacingFile::Warning() const {
    if (directorySyncError_ == 0) return {};
    return "the folder " + directory_.string() +
           " could not be synced to the disk, so the new file may not survive a power loss: " +
           std::generic_category().message(directorySyncError_);
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    ReleaseTemporary(registration_);
    registration_ = -1;
}
