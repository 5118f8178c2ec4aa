// A library for LD_PRELOAD that makes reading one file fail part-way, as a failing disk or a
// dropped network file system does: once the read position of a descriptor open on the file
// named by QUINTARA_FAILING_FILE reaches QUINTARA_FAIL_AFTER bytes, read() fails with EIO
// (a read that would cross it stops there). Other files read as usual.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <limits.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool IsTheFailingFile(int fd) {
    const char* failing = std::getenv("QUINTARA_FAILING_FILE");
    if (failing == nullptr) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length < 0) return false;
    target[length] = '\0';
    return std::strcmp(target, failing) == 0;
}

} // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    if (IsTheFailingFile(fd)) {
        const char* after = std::getenv("QUINTARA_FAIL_AFTER");
        const off_t limit = after ? static_cast<off_t>(std::strtoll(after, nullptr, 10)) : 0;
        const off_t position = ::lseek(fd, 0, SEEK_CUR);
        if (position >= limit) {
            errno = EIO;
            return -1;
        }
        if (static_cast<off_t>(count) > limit - position)
            count = static_cast<size_t>(limit - position);
    }
    // The system call itself: no lookup of the next definition, which could run before a
    // sanitizer's runtime is ready.
    return ::syscall(SYS_read, fd, buffer, count);
}
