// Replacing files: both kinds of temporary, and what a signal in the middle of a write leaves.
#include "files/ReplacingFile.h"
#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// While set, the fsync and rename calls of this process are written here, as "fsync PATH" and
// "rename TO", to see what reaches the disk in which order.
std::vector<std::string>* diskCalls = nullptr;

std::string PathOf(int fd) {
    char path[4096];
    const ssize_t size =
        ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return size > 0 ? std::string(path, static_cast<std::size_t>(size)) : std::string();
}

} // namespace

// The test program's own fsync and rename, which the linker prefers to the C library's: they
// note the call, then make the system call itself.
extern "C" int fsync(int fd) {
    if (diskCalls) diskCalls->push_back("fsync " + PathOf(fd));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
extern "C" int rename(const char* from, const char* to) {
    if (diskCalls) diskCalls->push_back(std::string("rename ") + to);
    return static_cast<int>(::syscall(SYS_rename, from, to));
}

namespace {

using namespace files_on_disk;
using ReplacingFileOnDisk = FilesOnDisk;
using Temporary = ReplacingFile::Temporary;

TEST_F(ReplacingFileOnDisk, EitherKindOfTemporaryCreatesAndReplaces) {
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named}) {
        const fs::path target = dir / "picture.bmp";
        for (const Bytes& content : {Bytes(200000, 'a'), Bytes(10, 'b')}) {
            ReplacingFile file(target, kind);
            ASSERT_TRUE(file.Open());
            // Written in pieces of several sizes, around the buffer's.
            const std::span<const std::uint8_t> all(content);
            const std::size_t first = std::min<std::size_t>(content.size(), 7);
            ASSERT_TRUE(file.Write(all.first(first)));
            ASSERT_TRUE(file.Write(all.subspan(first)));
            ASSERT_TRUE(file.Commit()) << file.Error();
            EXPECT_EQ(ReadRaw(target), content);
            EXPECT_EQ(NamesIn(dir), std::set<std::string>{"picture.bmp"});
        }
    }
}

// A power loss after Commit must find either file whole: the data is synced before the rename,
// and the directory after it, so that the new name is on the disk too.
TEST_F(ReplacingFileOnDisk, CommitSyncsTheDataThenTheDirectoryAfterTheRename) {
    const fs::path target = fs::canonical(dir) / "picture.bmp";
    WriteRaw(target, Bytes(30, 'o'));
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named}) {
        std::vector<std::string> calls;
        ReplacingFile file(target, kind);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(Bytes(5000, 'n')));
        diskCalls = &calls;
        const bool committed = file.Commit();
        diskCalls = nullptr;
        ASSERT_TRUE(committed) << file.Error();
        const auto at = [&calls](const std::string& call) {
            return std::find(calls.begin(), calls.end(), call) - calls.begin();
        };
        const auto renamed = at("rename " + target.string());
        ASSERT_LT(renamed, std::ssize(calls)) << ::testing::PrintToString(calls);
        ASSERT_GE(renamed, 1) << "no data sync before the rename";
        EXPECT_EQ(calls[0].rfind("fsync " + target.parent_path().string() + "/", 0), 0u)
            << ::testing::PrintToString(calls);
        const auto directorySynced = at("fsync " + target.parent_path().string());
        EXPECT_TRUE(directorySynced > renamed && directorySynced < std::ssize(calls))
            << ::testing::PrintToString(calls);
    }
}

TEST_F(ReplacingFileOnDisk, AFileNeverCommittedLeavesNothing) {
    WriteRaw(dir / "keep.png", Bytes(30, 'k'));
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named}) {
        ReplacingFile file(dir / "keep.png", kind);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(Bytes(100000, 'x')));
    }
    EXPECT_EQ(ReadRaw(dir / "keep.png"), Bytes(30, 'k'));
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"keep.png"});
}

// A child writes part of a replacement for dir/picture.bmp, then waits to be ended by signal.
// Returns the names the directory held while it waited.
std::set<std::string> EndedWhileWriting(const fs::path& dir, Temporary kind, int signal) {
    int ready[2];
    if (::pipe(ready) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ReplacingFile::RemoveTemporariesOnSignals();
        ReplacingFile file(dir / "picture.bmp", kind);
        if (!file.Open() || !file.Write(Bytes(300000, 'n'))) ::_exit(1);
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const bool waiting = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    const std::set<std::string> during = NamesIn(dir);
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    return during;
}

TEST_F(ReplacingFileOnDisk, ASignalDuringAWriteLeavesTheOldFileAndNoTemporary) {
    const Bytes old(1000, 'o');
    WriteRaw(dir / "picture.bmp", old);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // The named temporary exists while the write goes on, and the handler removes it.
        EXPECT_EQ(EndedWhileWriting(dir, Temporary::Named, signal).size(), 2u) << signal;
        EXPECT_EQ(NamesIn(dir), std::set<std::string>{"picture.bmp"}) << signal;
        EXPECT_EQ(ReadRaw(dir / "picture.bmp"), old) << signal;
    }
    // An unnamed temporary never shows in the directory, and even SIGKILL leaves nothing.
    for (const int signal : {SIGTERM, SIGKILL}) {
        EXPECT_EQ(EndedWhileWriting(dir, Temporary::UnnamedWherePossible, signal),
                  std::set<std::string>{"picture.bmp"})
            << signal;
        EXPECT_EQ(NamesIn(dir), std::set<std::string>{"picture.bmp"}) << signal;
        EXPECT_EQ(ReadRaw(dir / "picture.bmp"), old) << signal;
    }
}

} // namespace
