// Reading whole files: every failure says why, and no file makes the reader wait or take
// unbounded memory.
#include "core/files/FileReading.h"
#include "core/files/RecordFile.h"
#include "tests/support/FilesOnDisk.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace files_on_disk;
using FileReadingOnDisk = FilesOnDisk;

// A 200000-byte file is read twice: once with the default limit and once with the limit equal to
// its size.
TEST_F(FileReadingOnDisk, ARegularFileIsReadWhole) {
    const Bytes content(200000, 0x5a);
    WriteRaw(dir / "a.mnl", content);
    const FileReading reading = ReadRegularFile(dir / "a.mnl");
    ASSERT_TRUE(reading.Bytes);
    EXPECT_EQ(*reading.Bytes, content);
    EXPECT_EQ(reading.Problem, "");
    // A file exactly as long as the limit still reads, so the limit is inclusive. The long.ini
    // case below shows that one byte more is refused.
    EXPECT_EQ(ReadRegularFile(dir / "a.mnl", content.size()).Bytes, content);
}

// Each case must fail under a 1000-byte limit. It gives the problem text and the two flags
// expected.
TEST_F(FileReadingOnDisk, EveryFailureSaysWhy) {
    WriteRaw(dir / "long.ini", Bytes(1001, 'x'));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // /dev/zero never ends; it is to be refused as not regular, not read up to the limit.
    fs::create_symlink("/dev/zero", dir / "zero");
    // Reading a process's memory from its start fails: nothing is mapped there.
    fs::create_symlink("/proc/self/mem", dir / "failing");
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path Path;
        std::string Problem;
        // Missing is set for an absent file, and also for a path that runs through a regular file
        // as if it were a folder.
        bool Missing;
        // Only the file over the limit sets TooLarge.
        bool TooLarge;
    };
    const Case cases[] = {
        {dir / "missing", "No such file or directory", true, false},
        {dir / "fifo", "it is not a regular file", false, false},
        {dir / "zero", "it is not a regular file", false, false},
        {dir / "folder", "it is not a regular file", false, false},
        {dir / "failing", "Input/output error", false, false},
        {dir / "long.ini", "it is larger than 1000 bytes", false, true},
        {dir / "long.ini" / "x", "Not a directory", true, false},
    };
    for (const Case& c : cases) {
        // long.ini holds 1001 bytes, one over this limit.
        const FileReading reading = ReadRegularFile(c.Path, 1000);
        EXPECT_FALSE(reading.Bytes) << c.Path;
        EXPECT_EQ(reading.Problem, c.Problem) << c.Path;
        EXPECT_EQ(reading.Missing, c.Missing) << c.Path;
        EXPECT_EQ(reading.TooLarge, c.TooLarge) << c.Path;
    }
}

TEST_F(FileReadingOnDisk, AFileWithoutReadPermissionSaysSo) {
    // The bytes of a starting record would load if the file could be read, so a refusal can only
    // come from the permissions.
    const FractalRecord record = StartingRecord("");
    const auto bytes = record.ToBytes();
    WriteRaw(dir / "locked.mnd", Bytes(bytes.begin(), bytes.end()));
    fs::permissions(dir / "locked.mnd", fs::perms::none);
    // The folder is opened to everyone so that only the file's own permissions stand in the way.
    fs::permissions(dir, fs::perms::all);
    // Both reads run as an ordinary user, because root passes permission checks. Their outcomes
    // come back as one string, to be compared at once.
    const auto seen = ordinary_user::TextAsOrdinaryUser([&] {
        std::string why;
        const bool loaded = ReadFractalFile(dir / "locked.mnd", &why).has_value();
        return (loaded ? "loaded; " : "refused; ") + why + "; " +
               ReadRegularFile(dir / "locked.mnd").Problem;
    });
    // The fractal reader's reason and the plain reader's problem both carry the system's text.
    EXPECT_EQ(seen, "refused; Permission denied; Permission denied");
}

TEST_F(FileReadingOnDisk, FractalFilesTellUnreadableFromNotValid) {
    const auto bytes = StartingRecord("").ToBytes();
    WriteRaw(dir / "good.mnd", Bytes(bytes.begin(), bytes.end()));
    WriteRaw(dir / "junk.mnd", Bytes(77, 1));
    ASSERT_EQ(::mkfifo((dir / "fifo.mnd").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.mnd");
    struct Case {
        fs::path Path;
        bool Loads;
        std::string Why;
    };
    // The reason stays empty when the file was read but holds no fractal, or is absent. It is
    // filled only for paths that are not regular files.
    const Case cases[] = {
        {dir / "good.mnd", true, ""},
        {dir / "junk.mnd", false, ""},    // read, but no fractal
        {dir / "missing.mnd", false, ""}, // not there: not valid, as ever
        {dir / "fifo.mnd", false, "it is not a regular file"},
        {dir / "folder.mnd", false, "it is not a regular file"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(ReadFractalFile(c.Path, &why).has_value(), c.Loads) << c.Path;
        EXPECT_EQ(why, c.Why) << c.Path;
    }
}

} // namespace
