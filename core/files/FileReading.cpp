// Reading a whole regular file, with the reason when it cannot be read.
#include "core/files/FileReading.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a POSIX file descriptor when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

FileReading Failure(int errorNumber) {
    FileReading reading;
    // Nothing stands at the path: also when one of its folders is a file.
    reading.Missing = errorNumber == ENOENT || errorNumber == ENOTDIR;
    reading.Problem = SystemReason(errorNumber);
    return reading;
}

FileReading Failure(std::string problem) {
    FileReading reading;
    reading.Problem = std::move(problem);
    return reading;
}

} // namespace

std::string SystemReason(int errorNumber) {
    // strerror_r in its GNU form: the text may or may not be written into the buffer.
    char buffer[256] = {};
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

std::optional<std::string> NotRegularFileProblem(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return std::nullopt;
    return NotRegularFileReason;
}

FileReading ReadRegularFile(const std::filesystem::path& path, std::size_t limit) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) return Failure(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return Failure(errno);
    if (!S_ISREG(status.st_mode)) return Failure(NotRegularFileReason);
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return Failure(errno);

    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure(errno);
        }
        if (n == 0) break;
        // A file that grows while it is read (or whose size says nothing) is bounded here.
        if (static_cast<std::size_t>(n) > limit - bytes.size()) {
            FileReading tooLarge = Failure("it is larger than " + std::to_string(limit) + " bytes");
            tooLarge.TooLarge = true;
            return tooLarge;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    FileReading reading;
    reading.Bytes = std::move(bytes);
    return reading;
}
