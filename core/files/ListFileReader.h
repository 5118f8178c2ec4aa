// Reads a list file record by record, so that a huge, growing or endless file (a pipe, a
// device) costs no more memory than one record and ends in bounded time.
#pragma once

#include "core/record/FractalRecord.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

class ListFileReader {
public:
    // A list counts its records in 16 bits: no list holds more. The bound for files whose size
    // says nothing (a pipe, a device).
    static constexpr std::size_t MaxRecords = 32767;

    // What to do with a file that is not a regular one (a pipe, a device).
    enum class OtherFiles {
        Read,   // read it to its end or MaxRecords
        Refuse, // do not open it: a window must never wait for a pipe's writer
    };

    // Opens read-only. A regular file's record count is taken from its size now (whole records
    // only), so that records appended later are not read; any other file is read up to its end
    // or MaxRecords, or refused.
    explicit ListFileReader(const std::filesystem::path& path,
                            OtherFiles others = OtherFiles::Read);
    ListFileReader(const ListFileReader&) = delete;
    ListFileReader& operator=(const ListFileReader&) = delete;
    ~ListFileReader();

    bool IsOpen() const { return fd_ >= 0; }
    // The next whole record; nothing at the end, after a read error or past the count.
    std::optional<FractalRecord> Next();
    // Why the file could not be opened, or why Next gave nothing before the end: the system's
    // reason (a read error), or that a regular file ended before the records its size promised.
    // Empty when all went well.
    const std::string& Problem() const { return problem_; }
    // How many whole records Next has given.
    std::size_t RecordsRead() const { return recordsRead_; }
    // The whole records a regular file held when it was opened; 0 for any other file.
    std::size_t RecordsInFile() const { return recordsInFile_; }

private:
    int fd_ = -1;
    bool regular_ = false;
    std::size_t recordsLeft_ = 0;
    std::size_t recordsRead_ = 0;
    std::size_t recordsInFile_ = 0;
    std::string problem_;
};
