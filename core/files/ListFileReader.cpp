// Reads a list file record by record.
#include "core/files/ListFileReader.h"

#include "core/files/FileReading.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ListFileReader::ListFileReader(const std::filesystem::path& path, OtherFiles others) {
    // Opening a pipe waits for its writer unless told not to; a refused one is never waited
    // for.
    const int nonBlocking = others == OtherFiles::Refuse ? O_NONBLOCK : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | nonBlocking);
    if (fd < 0) {
        problem_ = SystemReason(errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        problem_ = SystemReason(errno);
        ::close(fd);
        return;
    }
    if (S_ISDIR(status.st_mode) || (others == OtherFiles::Refuse && !S_ISREG(status.st_mode))) {
        problem_ = S_ISDIR(status.st_mode) ? SystemReason(EISDIR) : NotRegularFileReason;
        ::close(fd);
        return;
    }
    if (nonBlocking != 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            problem_ = SystemReason(errno);
            ::close(fd);
            return;
        }
    }
    fd_ = fd;
    regular_ = S_ISREG(status.st_mode);
    recordsInFile_ = regular_ ? static_cast<std::size_t>(status.st_size) / FractalRecord::Size : 0;
    recordsLeft_ = regular_ ? recordsInFile_ : MaxRecords;
}

ListFileReader::~ListFileReader() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<FractalRecord> ListFileReader::Next() {
    if (fd_ < 0 || recordsLeft_ == 0) return std::nullopt;
    std::array<std::uint8_t, FractalRecord::Size> bytes;
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(fd_, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem_ = SystemReason(errno);
            recordsLeft_ = 0;
            return std::nullopt;
        }
        if (n == 0) {
            // A pipe or device ends where it ends; a regular file shorter than its size said
            // was cut while it was read.
            if (regular_) problem_ = "the file ended before it";
            recordsLeft_ = 0;
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(n);
    }
    --recordsLeft_;
    ++recordsRead_;
    return FractalRecord::FromBytes(bytes);
}
