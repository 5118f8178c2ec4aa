// Reads a list file record by record.
#include "files/ListFileReader.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ListFileReader::ListFileReader(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    recordsLeft_ = S_ISREG(status.st_mode)
                       ? static_cast<std::size_t>(status.st_size) / FractalRecord::Size
                       : MaxRecords;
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
        if (n <= 0) {
            recordsLeft_ = 0; // the end, a short tail or an error
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(n);
    }
    --recordsLeft_;
    return FractalRecord::FromBytes(bytes);
}
