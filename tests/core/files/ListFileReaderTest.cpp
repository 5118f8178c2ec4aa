// Reading list files record by record: whole records only, the count fixed when the file is
// opened, and an end even for a file that never ends.
#include "files/ListFileReader.h"
#include "files/RecordFile.h"
#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace files_on_disk;
using ListFileReaderOnDisk = FilesOnDisk;

FractalRecord Named(const std::string& name) {
    FractalRecord r = StartingRecord("");
    r.Name = name;
    return r;
}

TEST_F(ListFileReaderOnDisk, ReadsTheWholeRecordsInOrderAndIgnoresAShortTail) {
    Bytes bytes = ListBytes(std::vector<FractalRecord>{Named("First"), Named("Second")});
    bytes.insert(bytes.end(), 500, 0x7f);
    WriteRaw(dir / "two.mnl", bytes);
    ListFileReader list(dir / "two.mnl");
    ASSERT_TRUE(list.IsOpen());
    for (const char* name : {"First", "Second"}) {
        const auto record = list.Next();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Name.Get(), name);
    }
    EXPECT_FALSE(list.Next());
    EXPECT_FALSE(list.Next());
}

TEST_F(ListFileReaderOnDisk, RecordsAddedAfterOpeningAreNotRead) {
    WriteRaw(dir / "growing.mnl", ListBytes(std::vector<FractalRecord>{Named("First")}));
    ListFileReader list(dir / "growing.mnl");
    {
        std::ofstream more(dir / "growing.mnl", std::ios::binary | std::ios::app);
        const auto bytes = Named("Later").ToBytes();
        more.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    EXPECT_TRUE(list.Next());
    EXPECT_FALSE(list.Next());
}

TEST_F(ListFileReaderOnDisk, AFileWithoutEndGivesAtMostTheLargestListCount) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    fs::create_symlink("/dev/zero", dir / "z.mnl");
    ListFileReader list(dir / "z.mnl");
    ASSERT_TRUE(list.IsOpen());
    std::size_t count = 0;
    while (list.Next())
        ++count;
    EXPECT_EQ(count, ListFileReader::MaxRecords);
}

TEST_F(ListFileReaderOnDisk, MissingFilesAndDirectoriesDoNotOpen) {
    EXPECT_FALSE(ListFileReader(dir / "missing.mnl").IsOpen());
    EXPECT_FALSE(ListFileReader(dir).IsOpen());
    WriteRaw(dir / "short.mnl", Bytes(1022, 0));
    ListFileReader shortList(dir / "short.mnl");
    EXPECT_TRUE(shortList.IsOpen());
    EXPECT_FALSE(shortList.Next());
}

} // namespace
