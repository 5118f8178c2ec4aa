// Fractal files (one record; 4353-byte old-version files converted) and list files (records
// back to back), as bytes and on disk.
#pragma once

#include "core/files/FileWriteResult.h"
#include "core/record/FractalRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr std::size_t OldRecordSize = 4353;

enum class FractalFileKind { Current, OldVersion, Invalid };

// A fractal file's version is told by its size alone.
FractalFileKind FractalFileKindForSize(std::uintmax_t size);

// Converts an old-version record: texts cut to the new capacities, missing fields filled in.
FractalRecord ConvertOldRecord(std::span<const std::uint8_t, OldRecordSize> bytes);

// A list file's records: L bytes hold L div 1023 records; a shorter tail is ignored.
std::vector<FractalRecord> RecordsFromListBytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ListBytes(std::span<const FractalRecord> records);

// The whole content of a regular file, or nothing when it cannot be read (see ReadRegularFile).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Writes to a temporary file beside the target and renames it over the target, so that a
// failed write leaves the old file whole and no partial file under the target's name. A link
// is written through to the file it names; a file the user may not write is refused.
FileWriteResult WriteFileReplacing(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes);

struct LoadedFractal {
    FractalRecord Record;
    bool WasOldVersion = false;
};

// Reads a fractal file: 1023 bytes as a record, 4353 bytes converted; nothing for any other
// size or an unreadable file. whyUnreadable, when given, receives the reason when a file that
// exists could not be read (no permission, not a regular file, a failed read); it stays empty
// when the file is missing or was read but holds no fractal.
std::optional<LoadedFractal> ReadFractalFile(const std::filesystem::path& path,
                                             std::string* whyUnreadable = nullptr);
