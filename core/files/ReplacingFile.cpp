// A file written beside its target and renamed over it when complete.
#include "files/ReplacingFile.h"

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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        // A signal the caller ignores (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction handler {};
        handler.sa_handler = RemoveTemporariesAndEnd;
        sigemptyset(&handler.sa_mask);
        ::sigaction(signal, &handler, nullptr);
    }
}

bool ReplacingFile::Fail(const char* what) {
    if (error_.empty()) error_ = std::string(what) + ": " + std::generic_category().message(errno);
    return false;
}

bool ReplacingFile::Open() {
    buffer_.reserve(BufferSize);
    std::filesystem::path directory = target_.parent_path();
    if (directory.empty()) directory = ".";
    return (kind_ == Temporary::UnnamedWherePossible && OpenUnnamed(directory)) ||
           OpenNamed(directory);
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
        const std::filesystem::path candidate = TemporaryName(directory);
        // Registered before it exists, so that no signal can come between.
        const int slot = RegisterTemporary(candidate);
        if (make(candidate)) {
            temporary_ = candidate;
            registration_ = slot;
            return true;
        }
        const int error = errno;
        ReleaseTemporary(slot);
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
    return opened || Fail("cannot create a file");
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

bool ReplacingFile::Commit() {
    if (fd_ < 0 || !Flush()) return false;
    // Replacing a file keeps its permissions, as rewriting it in place would. Best effort only:
    // some file systems (FAT on a memory stick) refuse to change modes but store data fine.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd_, old.st_mode & 07777);
    if (::fsync(fd_) != 0) return Fail("cannot write");

    std::filesystem::path directory = target_.parent_path();
    if (directory.empty()) directory = ".";
    if (temporary_.empty() && !GiveName(directory)) return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail("cannot write");
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail("cannot replace the file");
    temporary_.clear();
    ReleaseTemporary(registration_);
    registration_ = -1;

    // The new name is in the directory, which must reach the disk too. File systems that
    // cannot sync a directory say so with EINVAL; nothing more can be done there.
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return true;
    const bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == EROFS;
    if (!synced) Fail("cannot sync the directory");
    ::close(dir);
    return synced;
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
