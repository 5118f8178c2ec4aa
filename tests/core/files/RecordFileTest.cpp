// Fractal files, old-version conversion, list files and safe replacing of files on disk.
#include "core/files/RecordFile.h"
#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace files_on_disk;
using RecordFileOnDisk = FilesOnDisk;

// Builds a record from StartingRecord with the given time text, then sets only Name and RunState,
// so the list tests can tell records apart by these two fields.
FractalRecord NamedRecord(const std::string& name, std::uint8_t runState) {
    FractalRecord r = StartingRecord("1.1.2000 12:00:00 0.00.05");
    r.Name = name;
    r.RunState = runState;
    return r;
}

// An old-version record: texts of capacity 255 at their offsets; every byte not covered by a
// length is filled with junk that must not show up after conversion.
class OldRecordBuilder {
public:
    // Filling with '#' means a conversion that copies past a text's length byte picks up '#'
    // characters, and the expected values in the tests would no longer match.
    OldRecordBuilder() { bytes_.fill('#'); }
    // Writes a length byte at offset, followed by the characters. The text must be at most 255
    // long, since the size is stored in one byte, and offset + 1 + size must not pass
    // OldRecordSize. The last slot, 4097 + 1 + 255 = 4353, ends exactly there.
    OldRecordBuilder& Text(std::size_t offset, const std::string& text) {
        bytes_[offset] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), bytes_.begin() + static_cast<long>(offset) + 1);
        return *this;
    }
    // Writes one raw byte. The tests use it only at 3072, where the old layout keeps the run state
    // between the two runs of text slots.
    OldRecordBuilder& Byte(std::size_t offset, std::uint8_t value) {
        bytes_[offset] = value;
        return *this;
    }
    const std::array<std::uint8_t, OldRecordSize>& Get() const { return bytes_; }

private:
    std::array<std::uint8_t, OldRecordSize> bytes_;
};

// Cycles through the alphabet from first, so the length of a cut can be seen in the text:
// Letters(30, 'a') is a to z, then abcd.
std::string Letters(std::size_t count, char first) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char>(first + i % 26);
    return text;
}

// Twelve texts sit 256 apart from 0 to 2816, then the run-state byte at 3072, then five texts 256
// apart from 3073 to 4097. Two of the texts are long: a 30-letter palette name that does not fit
// the new field, and 255 letters of comments that do.
OldRecordBuilder SampleOldRecord() {
    OldRecordBuilder old;
    old.Text(0, "-0.7436438870371587")
        .Text(256, "0.1318259042053119")
        .Text(512, "1.5E+0004")
        .Text(768, "2500")
        .Text(1024, "Turbo")
        .Text(1280, Letters(30, 'a')) // a long palette name
        .Text(1536, "640")
        .Text(1792, "480")
        .Text(2048, "1.33")
        .Text(2304, "16")
        .Text(2560, "Background")
        .Text(2816, "03/04/95 10:11:12 0.01.02")
        .Byte(3072, 5)
        .Text(3073, "spare text")
        .Text(3329, "Seahorse")
        .Text(3585, Letters(255, 'A'))
        .Text(3841, "Quintara 1.0")
        .Text(4097, "SEAHORSE.BMP");
    return old;
}

// Only exact sizes are accepted: 1023 for the current version and 4353 for the old one. Neighbours
// one byte either side, twice 1023 and zero are refused. The last case adds 2^32 to the old size,
// so a size cut to 32 bits would be taken for an old-version file.
TEST(RecordFile, TheSizeAloneTellsTheVersion) {
    const std::pair<std::uintmax_t, FractalFileKind> cases[] = {
        {1023, FractalFileKind::Current},
        {4353, FractalFileKind::OldVersion},
        {0, FractalFileKind::Invalid},
        {1022, FractalFileKind::Invalid},
        {1024, FractalFileKind::Invalid},
        {2046, FractalFileKind::Invalid},
        {4352, FractalFileKind::Invalid},
        {4354, FractalFileKind::Invalid},
        {4353 + (std::uintmax_t{1} << 32), FractalFileKind::Invalid},
    };
    for (const auto& [size, kind] : cases)
        EXPECT_EQ(FractalFileKindForSize(size), kind) << size;
}

// Colors keeps only its first 24 letters, while Comments keeps all 255. Fields the old layout
// lacks get defaults: PertR and PertI "0", the other texts empty, Julia 0.
TEST(RecordFile, OldRecordIsConvertedFieldByFieldAndCutToTheNewCapacities) {
    const FractalRecord r = ConvertOldRecord(SampleOldRecord().Get());
    const std::pair<std::string, std::string> expected[] = {
        {r.CenterR.Get(), "-0.7436438870371587"},
        {r.CenterI.Get(), "0.1318259042053119"},
        {r.Magnific.Get(), "1.5E+0004"},
        {r.Iteract.Get(), "2500"},
        {r.Optimiz.Get(), "Turbo"},
        {r.Colors.Get(), Letters(24, 'a')},
        {r.Width.Get(), "640"},
        {r.Height.Get(), "480"},
        {r.Aspect.Get(), "1.33"},
        {r.BailoutText.Get(), "16"},
        {r.Priority.Get(), "Background"},
        {r.Time.Get(), "03/04/95 10:11:12 0.01.02"},
        {r.Spare1.Get(), "spare text"},
        {r.Name.Get(), "Seahorse"},
        {r.Comments.Get(), Letters(255, 'A')},
        {r.Signature.Get(), "Quintara 1.0"},
        {r.ImageFile.Get(), "SEAHORSE.BMP"},
        // Fields the old version did not have.
        {r.Over16000.Get(), ""},
        {r.PertR.Get(), "0"},
        {r.PertI.Get(), "0"},
        {r.ColorsBy.Get(), ""},
        {r.Formula.Get(), ""},
        {r.Spare2.Get(), ""},
    };
    for (const auto& [actual, wanted] : expected)
        EXPECT_EQ(actual, wanted);
    EXPECT_EQ(r.RunState, 5);
    EXPECT_EQ(r.Julia, 0);
}

// Every text slot of the old layout, 12 before the run-state byte and 5 after it, holds 255
// letters. Each converted field is therefore cut to its own capacity, for example 32 for CenterR
// and 16 for Iteract and Spare1.
TEST(RecordFile, OldTextsLongerThanEveryNewFieldAreCut) {
    OldRecordBuilder old;
    for (std::size_t offset = 0; offset < 3072; offset += 256)
        old.Text(offset, Letters(255, 'a'));
    for (std::size_t offset = 3073; offset < OldRecordSize; offset += 256)
        old.Text(offset, Letters(255, 'a'));
    old.Byte(3072, 2);
    const FractalRecord r = ConvertOldRecord(old.Get());
    EXPECT_EQ(r.CenterR.Get(), Letters(32, 'a'));
    EXPECT_EQ(r.Iteract.Get(), Letters(16, 'a'));
    EXPECT_EQ(r.Colors.Get(), Letters(24, 'a'));
    EXPECT_EQ(r.Time.Get(), Letters(32, 'a'));
    EXPECT_EQ(r.Spare1.Get(), Letters(16, 'a'));
    EXPECT_EQ(r.ImageFile.Get(), Letters(255, 'a'));
    EXPECT_EQ(r.RunState, 2);
    // Cut texts still leave every field in its place.
    const auto bytes = r.ToBytes();
    // Fixed byte offsets in the new record must still hold their values after cutting. This shows
    // each field is written at its own place rather than right after the previous text.
    EXPECT_EQ(bytes[955], 2);
    EXPECT_EQ(bytes[540], 0);
    EXPECT_EQ(bytes[599], 1); // PertR "0"
    EXPECT_EQ(bytes[600], '0');
}

// Three records of 1023 bytes each give 3069 bytes, with record i starting at 1023 * i. Reading
// them back must give equal records in the same order.
TEST(RecordFile, ListBytesAreTheRecordsBackToBack) {
    const FractalRecord records[] = {NamedRecord("First", 3), NamedRecord("Second", 2),
                                     NamedRecord("Third", 5)};
    const Bytes bytes = ListBytes(records);
    ASSERT_EQ(bytes.size(), 3069u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto expected = records[i].ToBytes();
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + 1023 * i)) << i;
    }
    EXPECT_EQ(RecordsFromListBytes(bytes), std::vector<FractalRecord>(records, records + 3));
}

// 2 * 1023 + 500 = 2546 bytes give two records; the last 500 bytes are dropped. 1022 bytes, no
// bytes, and an empty list all give an empty result.
TEST(RecordFile, ListReadingTakesWholeRecordsAndIgnoresAShortTail) {
    const FractalRecord records[] = {NamedRecord("First", 3), NamedRecord("Second", 5)};
    Bytes bytes = ListBytes(records);
    bytes.insert(bytes.end(), 500, 0x7f);
    const auto read = RecordsFromListBytes(bytes);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Name.Get(), "First");
    EXPECT_EQ(read[1].Name.Get(), "Second");
    EXPECT_EQ(read[1].RunState, 5);

    EXPECT_TRUE(RecordsFromListBytes(Bytes(1022, 0)).empty());
    EXPECT_TRUE(RecordsFromListBytes(Bytes()).empty());
    EXPECT_TRUE(ListBytes({}).empty());
}

// 1023 - 34 = 989. A length of 250 is more than Spare1's capacity of 16, so reading keeps 16
// characters instead of refusing the record or reading into the next field.
TEST(RecordFile, ListRecordsWithDamagedLengthsAreClamped) {
    Bytes bytes = ListBytes(std::vector<FractalRecord>{NamedRecord("First", 3)});
    bytes[1023 - 17 * 2] = 250; // Spare1's length byte
    const auto read = RecordsFromListBytes(bytes);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Spare1.Get().size(), 16u);
}

TEST_F(RecordFileOnDisk, FractalFileOfTheCurrentVersionIsReadAsOneRecord) {
    const FractalRecord record = NamedRecord("Saved one", 5);
    const auto bytes = record.ToBytes();
    WriteRaw(dir / "a.mnd", Bytes(bytes.begin(), bytes.end()));
    const auto loaded = ReadFractalFile(dir / "a.mnd");
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->WasOldVersion);
    EXPECT_EQ(loaded->Record, record);

    // Nothing but the size is examined.
    WriteRaw(dir / "junk.mnd", Bytes(1023, 0xff));
    const auto junk = ReadFractalFile(dir / "junk.mnd");
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->Record.Name.Get().size(), 32u);
}

TEST_F(RecordFileOnDisk, OldVersionFractalFileIsConverted) {
    // The builder must outlive the view of its bytes.
    const OldRecordBuilder sample = SampleOldRecord();
    // The reference points into sample, so it is only valid while sample lives.
    const auto& old = sample.Get();
    WriteRaw(dir / "old.mnd", Bytes(old.begin(), old.end()));
    const auto loaded = ReadFractalFile(dir / "old.mnd");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->WasOldVersion);
    // A file of the old size is loaded exactly as ConvertOldRecord turns the same bytes into a
    // record.
    EXPECT_EQ(loaded->Record, ConvertOldRecord(old));
}

TEST_F(RecordFileOnDisk, OtherSizesMissingFilesAndDirectoriesGiveNothing) {
    // A size that fits neither version, a missing path and a directory all give an empty result
    // rather than an error.
    for (const std::size_t size : {0, 1, 1022, 1024, 2046, 4352, 4354}) {
        const fs::path path = dir / ("size" + std::to_string(size) + ".mnd");
        WriteRaw(path, Bytes(size, 0));
        EXPECT_FALSE(ReadFractalFile(path)) << size;
    }
    EXPECT_FALSE(ReadFractalFile(dir / "missing.mnd"));
    fs::create_directory(dir / "folder.mnd");
    EXPECT_FALSE(ReadFractalFile(dir / "folder.mnd"));
}

TEST_F(RecordFileOnDisk, ReadWholeFileReadsEverythingOrNothing) {
    Bytes content(200000);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 7);
    WriteRaw(dir / "big.mnl", content);
    EXPECT_EQ(ReadWholeFile(dir / "big.mnl"), content);

    WriteRaw(dir / "empty.mnl", {});
    const auto empty = ReadWholeFile(dir / "empty.mnl");
    // An empty file gives an empty vector that is present, unlike a missing file or a directory,
    // which give nothing.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    EXPECT_FALSE(ReadWholeFile(dir / "missing.mnl"));
    EXPECT_FALSE(ReadWholeFile(dir));
}

TEST_F(RecordFileOnDisk, WriteFileReplacingCreatesAndReplacesLeavingNoTemporaryFile) {
    const fs::path target = dir / "list.mnl";
    const Bytes longer(3069, 'L');
    ASSERT_TRUE(WriteFileReplacing(target, longer));
    EXPECT_EQ(ReadRaw(target), longer);

    // A shorter content leaves no tail of the old one.
    const Bytes shorter(1023, 'S');
    // A mode of 0640 that differs from the default shows whether the replaced file keeps the old
    // file's permissions.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileReplacing(target, shorter));
    EXPECT_EQ(ReadRaw(target), shorter);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Only the target remains, so no temporary file was left beside it.
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"list.mnl"});
}

TEST_F(RecordFileOnDisk, WriteFileReplacingFailsWhereNoFileCanBeMade) {
    WriteRaw(dir / "plain", Bytes(10, 'p'));
    // The parent is a plain file in the first call and does not exist in the second. Both calls
    // fail, leave that file as it was and create nothing.
    EXPECT_FALSE(WriteFileReplacing(dir / "plain" / "a.mnd", Bytes(1023, 'x')));
    EXPECT_FALSE(WriteFileReplacing(dir / "missing" / "a.mnd", Bytes(1023, 'x')));
    EXPECT_EQ(ReadRaw(dir / "plain"), Bytes(10, 'p'));
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"plain"});
}

TEST_F(RecordFileOnDisk, WriteFileReplacingThatCannotRenameRemovesItsTemporaryFile) {
    // A non-empty directory under the target's name cannot be replaced by a file.
    fs::create_directories(dir / "a.mnd" / "inside");
    // The temporary can be written, but the rename fails. Afterwards the directory and its content
    // are unchanged, and the temporary is gone.
    EXPECT_FALSE(WriteFileReplacing(dir / "a.mnd", Bytes(1023, 'x')));
    EXPECT_TRUE(fs::is_directory(dir / "a.mnd" / "inside"));
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"a.mnd"});
}

TEST_F(RecordFileOnDisk, AWriteFailingPartWayLeavesTheOldFileWhole) {
    const fs::path target = dir / "list.mnl";
    const Bytes old(500, 'o');
    WriteRaw(target, old);
    // Starting at true means the check below passes only if the call really returned false.
    bool written = true;
    {
        // The limit of 1000 bytes is below the 3069 written, so writing stops part way. The limit
        // ends with the block, before the file is read back.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Active());
        written = WriteFileReplacing(target, Bytes(3069, 'n')).Written();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadRaw(target), old);
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"list.mnl"});
}

} // namespace
