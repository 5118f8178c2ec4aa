// Reading a whole user-chosen file safely: never blocking on a pipe, never taking more memory
// than the caller allows, and saying why when the file cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

struct FileReading {
    std::optional<std::vector<std::uint8_t>> Bytes; // the whole content, when it could be read
    bool Missing = false;  // no file stands at the path (nothing else was wrong)
    bool TooLarge = false; // it holds more than the limit
    std::string Problem;   // why not, when Bytes is empty: the system's reason or ours
};

inline constexpr std::size_t NoSizeLimit = std::numeric_limits<std::size_t>::max();

// Reads a regular file whole, opened read-only (a write-protected file reads like any other).
// A pipe, a device or a directory is refused without waiting for a writer or reading any of
// it, as is a file longer than limit bytes. A read that fails part-way gives nothing.
FileReading ReadRegularFile(const std::filesystem::path& path, std::size_t limit = NoSizeLimit);

// Refuses a file that is not a regular one without opening it for long: the reason, or nothing
// when path names a regular file (or nothing at all: the caller's reading says so then).
std::optional<std::string> NotRegularFileProblem(const std::filesystem::path& path);

// The system's text for an error number ("Permission denied").
std::string SystemReason(int errorNumber);

// "it is not a regular file": what a pipe, a device or a folder chosen as a file is told.
inline constexpr const char* NotRegularFileReason = "it is not a regular file";
