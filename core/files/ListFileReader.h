// Reads a list file record by record, so that a huge, growing or endless file (a pipe, a
// device) costs no more memory than one record and ends in bounded time.
#pragma once

#include "record/FractalRecord.h"

#include <cstddef>
#include <filesystem>
#include <optional>

class ListFileReader {
public:
    // A list counts its records in 16 bits: no list holds more. The bound for files whose size
    // says nothing (a pipe, a device).
    static constexpr std::size_t MaxRecords = 32767;

    // Opens read-only. A regular file's record count is taken from its size now (whole records
    // only), so that records appended later are not read; any other file is read up to its end
    // or MaxRecords.
    explicit ListFileReader(const std::filesystem::path& path);
    ListFileReader(const ListFileReader&) = delete;
    ListFileReader& operator=(const ListFileReader&) = delete;
    ~ListFileReader();

    bool IsOpen() const { return fd_ >= 0; }
    // The next whole record; nothing at the end, after a read error or past the count.
    std::optional<FractalRecord> Next();

private:
    int fd_ = -1;
    std::size_t recordsLeft_ = 0;
};
