// Fractal and list files: the byte formats, reading read-only, and replacing files safely.
#include "core/files/RecordFile.h"

#include "core/files/FileReading.h"
#include "core/files/ReplacingFile.h"

#include <string>
#include <string_view>
#include <system_error>

namespace {

// Layout of the 4353-byte old-version record: seventeen 255-character texts and the run-state
// byte, each at its own offset.
constexpr std::size_t OldTextFieldSize = 256;
constexpr std::size_t OldCenterR = 0;
constexpr std::size_t OldCenterI = 256;
constexpr std::size_t OldMagnific = 512;
constexpr std::size_t OldIteract = 768;
constexpr std::size_t OldOptimiz = 1024;
constexpr std::size_t OldColors = 1280;
constexpr std::size_t OldWidth = 1536;
constexpr std::size_t OldHeight = 1792;
constexpr std::size_t OldAspect = 2048;
constexpr std::size_t OldBailout = 2304;
constexpr std::size_t OldPriority = 2560;
constexpr std::size_t OldTime = 2816;
constexpr std::size_t OldRunState = 3072;
constexpr std::size_t OldSpare = 3073;
constexpr std::size_t OldName = 3329;
constexpr std::size_t OldComments = 3585;
constexpr std::size_t OldSignature = 3841;
constexpr std::size_t OldImageFile = 4097;
static_assert(OldImageFile + OldTextFieldSize == OldRecordSize);

std::string_view OldText(std::span<const std::uint8_t, OldRecordSize> bytes, std::size_t offset) {
    // A capacity of 255 makes every length byte valid.
    return {reinterpret_cast<const char*>(bytes.data() + offset + 1), bytes[offset]};
}

} // namespace

FractalFileKind FractalFileKindForSize(std::uintmax_t size) {
    if (size == FractalRecord::Size) return FractalFileKind::Current;
    if (size == OldRecordSize) return FractalFileKind::OldVersion;
    return FractalFileKind::Invalid;
}

FractalRecord ConvertOldRecord(std::span<const std::uint8_t, OldRecordSize> bytes) {
    FractalRecord r;
    // Each Set keeps the first characters that fit the new, smaller field.
    r.CenterR = OldText(bytes, OldCenterR);
    r.CenterI = OldText(bytes, OldCenterI);
    r.Magnific = OldText(bytes, OldMagnific);
    r.Iteract = OldText(bytes, OldIteract);
    r.Optimiz = OldText(bytes, OldOptimiz);
    r.Colors = OldText(bytes, OldColors);
    r.Width = OldText(bytes, OldWidth);
    r.Height = OldText(bytes, OldHeight);
    r.Aspect = OldText(bytes, OldAspect);
    r.BailoutText = OldText(bytes, OldBailout);
    r.Priority = OldText(bytes, OldPriority);
    r.Time = OldText(bytes, OldTime);
    r.RunState = bytes[OldRunState];
    r.Spare1 = OldText(bytes, OldSpare);
    r.Name = OldText(bytes, OldName);
    r.Comments = OldText(bytes, OldComments);
    r.Signature = OldText(bytes, OldSignature);
    r.ImageFile = OldText(bytes, OldImageFile);
    // Fields the old version did not have. The empty choices fall back to their defaults when
    // the fractal is drawn.
    r.Over16000 = "";
    r.Julia = 0;
    r.PertR = "0";
    r.PertI = "0";
    r.ColorsBy = "";
    r.Formula = "";
    r.Spare2 = "";
    return r;
}

std::vector<FractalRecord> RecordsFromListBytes(std::span<const std::uint8_t> bytes) {
    const std::size_t count = bytes.size() / FractalRecord::Size;
    std::vector<FractalRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(FractalRecord::FromBytes(
            bytes.subspan(i * FractalRecord::Size).first<FractalRecord::Size>()));
    return records;
}

std::vector<std::uint8_t> ListBytes(std::span<const FractalRecord> records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * FractalRecord::Size);
    for (const FractalRecord& record : records) {
        const auto recordBytes = record.ToBytes();
        bytes.insert(bytes.end(), recordBytes.begin(), recordBytes.end());
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    return ReadRegularFile(path).Bytes;
}

FileWriteResult WriteFileReplacing(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes) {
    ReplacingFile file(path);
    if (file.Open() && file.Write(bytes) && file.Commit()) return {{}, file.Warning()};
    return {file.Error().empty() ? "the file could not be written" : file.Error(), {}};
}

std::optional<LoadedFractal> ReadFractalFile(const std::filesystem::path& path,
                                             std::string* whyUnreadable) {
    // The size alone decides, and is checked before reading so that a large file chosen by
    // mistake is never loaded whole.
    const auto unreadable = [whyUnreadable](std::string reason) {
        if (whyUnreadable) *whyUnreadable = std::move(reason);
        return std::nullopt;
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) return unreadable(NotRegularFileReason);
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return unreadable(error.message());
    const FractalFileKind kind = FractalFileKindForSize(size);
    if (kind == FractalFileKind::Invalid) return std::nullopt;

    // At most one byte more than expected: the file may have grown since its size was taken.
    const FileReading reading = ReadRegularFile(path, size + 1);
    if (!reading.Bytes) {
        if (reading.Missing || reading.TooLarge) return std::nullopt;
        return unreadable(reading.Problem);
    }
    const std::vector<std::uint8_t>& bytes = *reading.Bytes;
    // The file may have changed between the two looks; what was read must still fit.
    if (FractalFileKindForSize(bytes.size()) != kind) return std::nullopt;
    if (kind == FractalFileKind::Current)
        return LoadedFractal{FractalRecord::FromBytes(
                                 std::span<const std::uint8_t>(bytes).first<FractalRecord::Size>()),
                             false};
    return LoadedFractal{
        ConvertOldRecord(std::span<const std::uint8_t>(bytes).first<OldRecordSize>()), true};
}
