// Replacing files when memory runs out: every allocation in turn is made to fail, and after
// each failure the old file must be whole and no temporary left. A program of its own, since
// it replaces the global operator new.
#include "core/engine/ImageBuffer.h"
#include "core/files/ImageWriter.h"
#include "core/files/RecordFile.h"
#include "core/files/ReplacingFile.h"
#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

namespace {

// The number of allocations still allowed while failing is armed; the next one then fails.
long allocationsLeft = -1;       // -1: nothing fails
bool anAllocationFailed = false; // set when one did

void* Allocate(std::size_t size) {
    if (allocationsLeft == 0) {
        anAllocationFailed = true;
        return nullptr;
    }
    if (allocationsLeft > 0) --allocationsLeft;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

using namespace files_on_disk;
using Temporary = ReplacingFile::Temporary;

// Runs write with the first, second, third ... allocation failing, until it runs through
// without any failing; after each run, check looks at the outcome. Returns how many runs failed.
int FailEachAllocationInTurn(const std::function<void()>& write,
                             const std::function<void(long)>& check) {
    int failures = 0;
    for (long allowed = 0; allowed < 100000; ++allowed) {
        anAllocationFailed = false;
        allocationsLeft = allowed;
        try {
            write();
        } catch (const std::bad_alloc&) {
        }
        allocationsLeft = -1;
        check(allowed);
        if (!anAllocationFailed) return failures;
        ++failures;
    }
    ADD_FAILURE() << "the write never ran through";
    return failures;
}

using ReplacingFileWithoutMemory = FilesOnDisk;

TEST_F(ReplacingFileWithoutMemory, NoFailingAllocationLeavesATemporaryOrAPartialFile) {
    const fs::path target = dir / "picture.bmp";
    const Bytes old(100, 'o'), content(200000, 'n');
    for (const Temporary kind : {Temporary::Named, Temporary::UnnamedWherePossible}) {
        WriteRaw(target, old);
        const int failures = FailEachAllocationInTurn(
            [&] {
                ReplacingFile file(target, kind);
                if (file.Open() && file.Write(content)) (void)file.Commit();
            },
            [&](long allowed) {
                EXPECT_EQ(NamesIn(dir), std::set<std::string>{"picture.bmp"}) << allowed;
                const Bytes now = ReadRaw(target);
                EXPECT_TRUE(now == old || now == content) << allowed;
            });
        EXPECT_GT(failures, 0);
        EXPECT_EQ(ReadRaw(target), content);
    }
}

TEST_F(ReplacingFileWithoutMemory, FileAndPictureWritersLeaveNothingBehind) {
    ImageBuffer image;
    ASSERT_TRUE(image.Resize(40, 30));
    const std::function<void()> writes[] = {
        [&] { (void)WriteFileReplacing(dir / "list.mnl", Bytes(3069, 'l')); },
        [&] { (void)WriteImageFile(image, dir / "picture.png"); },
        [&] { (void)WriteImageFile(image, dir / "picture.bmp"); },
    };
    for (const auto& write : writes) {
        const std::set<std::string> before = NamesIn(dir);
        FailEachAllocationInTurn(write, [&](long allowed) {
            for (const std::string& name : NamesIn(dir))
                EXPECT_EQ(name.rfind(".quintara", 0), std::string::npos) << allowed;
        });
        EXPECT_EQ(NamesIn(dir).size(), before.size() + 1);
    }
}

} // namespace
