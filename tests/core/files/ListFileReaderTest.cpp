// Reading list files record by record: whole records only, the count fixed when the file is
// opened, and an end even for a file that never ends.
#include "core/files/ListFileReader.h"
#include "core/files/RecordFile.h"
#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

using namespace files_on_disk;
using ListFileReaderOnDisk = FilesOnDisk;

// Each record differs only in its name, so the order of reading can be checked by name.
FractalRecord Named(const std::string& name) {
    FractalRecord r = StartingRecord("");
    r.Name = name;
    return r;
}

TEST_F(ListFileReaderOnDisk, ReadsTheWholeRecordsInOrderAndIgnoresAShortTail) {
    Bytes bytes = ListBytes(std::vector<FractalRecord>{Named("First"), Named("Second")});
    // 500 bytes is less than one record, since even a 1022-byte file below holds none, so this
    // tail yields nothing.
    bytes.insert(bytes.end(), 500, 0x7f);
    WriteRaw(dir / "two.mnl", bytes);
    ListFileReader list(dir / "two.mnl");
    ASSERT_TRUE(list.IsOpen());
    for (const char* name : {"First", "Second"}) {
        const auto record = list.Next();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Name.Get(), name);
    }
    // After the end, every further call gives nothing too.
    EXPECT_FALSE(list.Next());
    EXPECT_FALSE(list.Next());
}

TEST_F(ListFileReaderOnDisk, RecordsAddedAfterOpeningAreNotRead) {
    WriteRaw(dir / "growing.mnl", ListBytes(std::vector<FractalRecord>{Named("First")}));
    ListFileReader list(dir / "growing.mnl");
    {
        // Appends a whole record after the reader opened. It must stay unread, since the count was
        // fixed at opening.
        std::ofstream more(dir / "growing.mnl", std::ios::binary | std::ios::app);
        const auto bytes = Named("Later").ToBytes();
        more.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    EXPECT_TRUE(list.Next());
    EXPECT_FALSE(list.Next());
}

TEST_F(ListFileReaderOnDisk, AFileWithoutEndGivesAtMostTheLargestListCount) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    // /dev/zero never ends, and each read from it fills a record.
    fs::create_symlink("/dev/zero", dir / "z.mnl");
    ListFileReader list(dir / "z.mnl");
    ASSERT_TRUE(list.IsOpen());
    std::size_t count = 0;
    while (list.Next())
        ++count;
    // Each call succeeds until the cap, so the count is exactly MaxRecords.
    EXPECT_EQ(count, ListFileReader::MaxRecords);
}

TEST_F(ListFileReaderOnDisk, MissingFilesAndDirectoriesDoNotOpen) {
    EXPECT_FALSE(ListFileReader(dir / "missing.mnl").IsOpen());
    // A folder does not open.
    EXPECT_FALSE(ListFileReader(dir).IsOpen());
    WriteRaw(dir / "short.mnl", Bytes(1022, 0));
    ListFileReader shortList(dir / "short.mnl");
    // A file shorter than one record opens but yields no record.
    EXPECT_TRUE(shortList.IsOpen());
    EXPECT_FALSE(shortList.Next());
}

TEST_F(ListFileReaderOnDisk, PipesAndDevicesCanBeRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir / "fifo.mnl").c_str(), 0600), 0); // no writer: opening would wait
    fs::create_symlink("/dev/zero", dir / "zero.mnl");
    for (const char* name : {"fifo.mnl", "zero.mnl"}) {
        // With Refuse, the pipe and the device are turned down before any read or wait.
        const ListFileReader list(dir / name, ListFileReader::OtherFiles::Refuse);
        EXPECT_FALSE(list.IsOpen()) << name;
        EXPECT_EQ(list.Problem(), "it is not a regular file") << name;
    }
    const ListFileReader folder(dir, ListFileReader::OtherFiles::Refuse);
    // For a folder and a missing file, the problem is the system's own text.
    EXPECT_EQ(folder.Problem(), "Is a directory");
    const ListFileReader missing(dir / "missing.mnl", ListFileReader::OtherFiles::Refuse);
    EXPECT_EQ(missing.Problem(), "No such file or directory");

    WriteRaw(dir / "two.mnl", ListBytes(std::vector<FractalRecord>{Named("A"), Named("B")}));
    ListFileReader list(dir / "two.mnl", ListFileReader::OtherFiles::Refuse);
    // The count of whole records is known at opening.
    EXPECT_EQ(list.RecordsInFile(), 2u);
    EXPECT_TRUE(list.Next());
    EXPECT_TRUE(list.Next());
    EXPECT_FALSE(list.Next());
    // Reading through to the end sets no problem.
    EXPECT_EQ(list.Problem(), "");
    EXPECT_EQ(list.RecordsRead(), 2u);
}

TEST_F(ListFileReaderOnDisk, AFileCutWhileItIsReadSaysSo) {
    WriteRaw(dir / "cut.mnl",
             ListBytes(std::vector<FractalRecord>{Named("A"), Named("B"), Named("C")}));
    ListFileReader list(dir / "cut.mnl");
    ASSERT_TRUE(list.Next());
    // Leaves one record plus 500 bytes, so the second record, counted at opening, is no longer
    // whole.
    fs::resize_file(dir / "cut.mnl", FractalRecord::Size + 500);
    EXPECT_FALSE(list.Next());
    // The shortfall is reported, and the count read stays at the one whole record.
    EXPECT_EQ(list.Problem(), "the file ended before it");
    EXPECT_EQ(list.RecordsRead(), 1u);
}

} // namespace
