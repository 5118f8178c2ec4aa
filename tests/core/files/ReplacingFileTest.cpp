// Replacing files: both kinds of temporary, and what a signal in the middle of a write leaves.
#include "core/files/ReplacingFile.h"
#include "tests/support/FilesOnDisk.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// While set, the fsync and rename calls of this process are written here, as "fsync PATH" and
// "rename TO", to see what reaches the disk in which order.
std::vector<std::string>* diskCalls = nullptr;
// While set, syncing a directory fails as a failing disk makes it fail.
bool failDirectorySyncs = false;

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
    struct stat info {};
    if (failDirectorySyncs && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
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
        const rlimit noCoreDump{0, 0}; // SIGQUIT would leave one
        ::setrlimit(RLIMIT_CORE, &noCoreDump);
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

TEST_F(ReplacingFileOnDisk, EveryEndingSignalLeavesTheOldFileAndNoTemporary) {
    const Bytes old(1000, 'o');
    WriteRaw(dir / "picture.bmp", old);
    for (const int signal : {SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ}) {
        EXPECT_EQ(EndedWhileWriting(dir, Temporary::Named, signal).size(), 2u) << signal;
        EXPECT_EQ(NamesIn(dir), std::set<std::string>{"picture.bmp"}) << signal;
        EXPECT_EQ(ReadRaw(dir / "picture.bmp"), old) << signal;
    }
}

// What a write through a ReplacingFile gave.
struct Outcome {
    bool Written = false;
    std::string Error;
};

Outcome Replace(const fs::path& target, const Bytes& content, Temporary kind) {
    ReplacingFile file(target, kind);
    Outcome outcome;
    outcome.Written = file.Open() && file.Write(content) && file.Commit();
    outcome.Error = file.Error();
    return outcome;
}

// The same, done by the ordinary user in a child process; nothing when there is none.
std::optional<Outcome> ReplaceAsOrdinaryUser(const fs::path& target, const Bytes& content,
                                             Temporary kind) {
    int error[2];
    if (::pipe(error) != 0) return std::nullopt;
    const std::optional<int> status = ordinary_user::RunAsOrdinaryUser([&] {
        ::close(error[0]);
        // A temporary folder the user cannot reach (TMPDIR below a private home) tells nothing.
        if (::access(target.parent_path().c_str(), X_OK) != 0) return 2;
        const Outcome outcome = Replace(target, content, kind);
        const bool told = ::write(error[1], outcome.Error.data(), outcome.Error.size()) ==
                          static_cast<ssize_t>(outcome.Error.size());
        return told ? (outcome.Written ? 0 : 1) : 2;
    });
    ::close(error[1]);
    Outcome outcome;
    char buffer[1024];
    for (ssize_t n; (n = ::read(error[0], buffer, sizeof buffer)) > 0;)
        outcome.Error.append(buffer, static_cast<std::size_t>(n));
    ::close(error[0]);
    if (!status || *status == 2) return std::nullopt;
    outcome.Written = *status == 0;
    return outcome;
}

std::set<std::string> Names(const fs::path& directory) {
    return fs::exists(directory) ? NamesIn(directory) : std::set<std::string>{};
}

// Writing to a link writes to the file it names, which may lie in another folder; the link
// stays, and so does every other file.
TEST_F(ReplacingFileOnDisk, ALinkIsWrittenThroughToTheFileItNames) {
    struct Case {
        const char* link;
        std::string leadsTo; // the link's text
        const char* file;    // the file written, below dir
        bool fileExists;
    };
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    const Case cases[] = {
        {"links/absolute.bmp", (dir / "real" / "a.bmp").string(), "real/a.bmp", true},
        {"links/relative.bmp", "../real/r.bmp", "real/r.bmp", true},
        {"links/chain.bmp", "relative.bmp", "real/r.bmp", true},
        {"links/dangling.bmp", "../real/new.bmp", "real/new.bmp", false},
        {"beside.bmp", "real/b.bmp", "real/b.bmp", true},
    };
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named}) {
        for (const Case& c : cases) {
            fs::remove(dir / c.link);
            fs::remove(dir / c.file);
            if (c.fileExists) WriteRaw(dir / c.file, Bytes(30, 'o'));
            fs::create_symlink(c.leadsTo, dir / c.link);
        }
        for (const Case& c : cases) {
            const Bytes content(1000, static_cast<std::uint8_t>(c.link[7]));
            ReplacingFile file(dir / c.link, kind);
            ASSERT_TRUE(file.Open()) << c.link << ": " << file.Error();
            ASSERT_TRUE(file.Write(content));
            ASSERT_TRUE(file.Commit()) << c.link << ": " << file.Error();
            EXPECT_EQ(fs::canonical(file.Destination()), fs::canonical(dir / c.file)) << c.link;
            EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
            EXPECT_EQ(fs::read_symlink(dir / c.link).string(), c.leadsTo) << c.link;
            EXPECT_EQ(ReadRaw(dir / c.file), content) << c.link;
        }
        EXPECT_EQ(Names(dir / "real"),
                  (std::set<std::string>{"a.bmp", "b.bmp", "new.bmp", "r.bmp"}));
        EXPECT_EQ(Names(dir / "links"), (std::set<std::string>{"absolute.bmp", "chain.bmp",
                                                               "dangling.bmp", "relative.bmp"}));
        EXPECT_EQ(Names(dir), (std::set<std::string>{"beside.bmp", "links", "real"}));
    }
}

// What cannot be replaced by a plain file is refused, and stays as it was.
TEST_F(ReplacingFileOnDisk, ALinkLoopAPipeAndAFolderAreRefusedSayingWhy) {
    fs::create_symlink("loop.bmp", dir / "loop.bmp");
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0644), 0);
    fs::create_directories(dir / "folder.bmp");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"loop.bmp", "Too many levels of symbolic links"},
        {"pipe.bmp", "it is not a regular file"},
        {"folder.bmp", "Is a directory"},
    };
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named})
        for (const auto& c : cases) {
            const Outcome outcome = Replace(dir / c.name, Bytes(10, 'x'), kind);
            EXPECT_FALSE(outcome.Written) << c.name;
            EXPECT_NE(outcome.Error.find(c.reason), std::string::npos) << outcome.Error;
        }
    EXPECT_TRUE(fs::is_symlink(dir / "loop.bmp"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.bmp"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.bmp"));
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"folder.bmp", "loop.bmp", "pipe.bmp"}));
}

// A user may replace only files the user may write, and the file replaced keeps its owner and
// permissions. Root may write any file, so the user here is an ordinary one.
TEST_F(ReplacingFileOnDisk, OnlyFilesTheUserMayWriteAreReplaced) {
    fs::permissions(dir, fs::perms::all); // a folder everybody may write, without sticky bit
    struct Case {
        const char* name;
        fs::perms mode;
        bool others; // owned by another user (root) instead of the ordinary user
        bool replaced;
    };
    const Case cases[] = {
        {"protected.bmp", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         false, false},
        {"others.bmp", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, true,
         false},
        {"own.bmp", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, false,
         true},
    };
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named})
        for (const Case& c : cases) {
            if (c.others && !ordinary_user::RunningAsRoot()) continue; // no other user to be had
            const fs::path target = dir / c.name;
            const Bytes old(40, 'o');
            WriteRaw(target, old);
            if (!c.others) {
                ASSERT_TRUE(ordinary_user::GiveToOrdinaryUser(target));
            }
            fs::permissions(target, c.mode);
            struct stat before {};
            ASSERT_EQ(::stat(target.c_str(), &before), 0);

            const Bytes content(3000, 'n');
            const std::optional<Outcome> outcome = ReplaceAsOrdinaryUser(target, content, kind);
            if (!outcome)
                GTEST_SKIP() << "no ordinary user to run as, or the folder is out of reach";
            EXPECT_EQ(outcome->Written, c.replaced) << c.name << ": " << outcome->Error;
            EXPECT_EQ(ReadRaw(target), c.replaced ? content : old) << c.name;
            if (!c.replaced) {
                EXPECT_EQ(outcome->Error, "the file is write-protected: Permission denied")
                    << c.name;
            }
            struct stat after {};
            ASSERT_EQ(::stat(target.c_str(), &after), 0);
            EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
            EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
            for (const std::string& name : NamesIn(dir))
                EXPECT_EQ(name.rfind(".quintara", 0), std::string::npos) << name;
        }
}

// Replacing makes a new file beside the old one; in a folder that allows no new files, a file
// the user may write is refused with that reason, and stays whole.
TEST_F(ReplacingFileOnDisk, AFolderThatAllowsNoNewFilesIsNamedAsTheReason) {
    const fs::path folder = dir / "locked";
    fs::create_directories(folder);
    const fs::path target = folder / "picture.bmp";
    const Bytes old(40, 'o');
    WriteRaw(target, old);
    ASSERT_TRUE(ordinary_user::GiveToOrdinaryUser(target));
    ASSERT_TRUE(ordinary_user::GiveToOrdinaryUser(folder));
    fs::permissions(dir, fs::perms::all);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named}) {
        const std::optional<Outcome> outcome = ReplaceAsOrdinaryUser(target, Bytes(10, 'n'), kind);
        if (!outcome) GTEST_SKIP() << "no ordinary user to run as, or the folder is out of reach";
        EXPECT_FALSE(outcome->Written);
        EXPECT_EQ(outcome->Error, "the folder " + folder.string() +
                                      " does not allow new files, which replacing the file "
                                      "needs: Permission denied");
        EXPECT_EQ(ReadRaw(target), old);
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{"picture.bmp"});
    }
    fs::permissions(folder, fs::perms::owner_all); // so that the test's folder can go
}

// Once the new file has its name, it is in place: a failing directory sync after that is a
// warning, not a failure that would claim the old content stayed.
TEST_F(ReplacingFileOnDisk, AFailedDirectorySyncAfterTheRenameIsOnlyAWarning) {
    const fs::path target = dir / "picture.bmp";
    WriteRaw(target, Bytes(30, 'o'));
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named}) {
        const Bytes content(5000, kind == Temporary::Named ? 'n' : 'u');
        ReplacingFile file(target, kind);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(content));
        failDirectorySyncs = true;
        const bool committed = file.Commit();
        failDirectorySyncs = false;
        EXPECT_TRUE(committed) << file.Error();
        EXPECT_EQ(file.Error(), "");
        EXPECT_EQ(file.Warning(), "the folder " + dir.string() +
                                      " could not be synced to the disk, so the new file may "
                                      "not survive a power loss: Input/output error");
        EXPECT_EQ(ReadRaw(target), content);
        EXPECT_EQ(NamesIn(dir), std::set<std::string>{"picture.bmp"});
    }
    ReplacingFile file(target);
    ASSERT_TRUE(file.Open() && file.Write(Bytes(10, 'x')) && file.Commit());
    EXPECT_EQ(file.Warning(), "");
}

} // namespace
