// Picture files: the BMP layout, PNG pixels read back by libpng, formats by extension, and
// failures that leave the old file whole.
#include "core/files/ImageWriter.h"
#include "tests/support/AddressSpaceLimits.h"
#include "tests/support/FilesOnDisk.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace files_on_disk;
using ImageWriterOnDisk = FilesOnDisk;

// Every pixel a different colour, with red, green and blue all apart.
ImageBuffer Pattern(int width, int height) {
    // Each channel uses its own multiplier and offset, so red, green and blue differ within a
    // pixel. Pixel (0,0) is 1, 2, 3. A swapped channel therefore changes the bytes.
    ImageBuffer image;
    EXPECT_TRUE(image.Resize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, MakeColor(x * 7 + 1, y * 13 + 2, (x + y) * 29 + 3));
    return image;
}

// Builds the value from the highest byte down, so it reads little-endian. For example, 36 00 00 00
// at offset 10 gives 54.
std::uint32_t LittleEndian(const Bytes& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

TEST_F(ImageWriterOnDisk, BmpIsA24BitBottomUpFileWithPaddedRows) {
    // Widths 1 to 4 give every amount of row padding.
    for (int width = 1; width <= 4; ++width) {
        const int height = 3;
        const ImageBuffer image = Pattern(width, height);
        const fs::path path = dir / "pattern.bmp";
        ASSERT_TRUE(WriteImageFile(image, path).Written());
        const Bytes bmp = ReadRaw(path);
        // Rows round up to a multiple of 4 bytes. Widths 1 to 4 give 3 to 4, 6 to 8, 9 to 12 and
        // 12 to 12 bytes.
        const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
        ASSERT_EQ(bmp.size(), 54 + rowBytes * height) << width;
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        // Header offsets: 2 holds the file size, 10 the pixel start, 14 the info header size, 18
        // and 22 width and height, 30 the compression, 34 the pixel bytes, 38 and 42 the
        // resolutions, 46 and 50 the palette counts.
        const std::pair<std::size_t, std::uint32_t> fields[] = {
            {2, static_cast<std::uint32_t>(bmp.size())},
            {10, 54},
            {14, 40},
            {18, static_cast<std::uint32_t>(width)},
            {22, 3},
            {30, 0},
            {34, static_cast<std::uint32_t>(rowBytes * height)},
            {38, 3937},
            {42, 3937},
            {46, 0},
            {50, 0}};
        for (const auto& [at, value] : fields)
            EXPECT_EQ(LittleEndian(bmp, at, 4), value) << "width " << width << " offset " << at;
        // The plane count and the bits per pixel are two-byte fields.
        EXPECT_EQ(LittleEndian(bmp, 26, 2), 1u);
        EXPECT_EQ(LittleEndian(bmp, 28, 2), 24u);
        for (int y = 0; y < height; ++y) {
            // Image row y sits at file row height - 1 - y. With height 3, row 0 is last in the
            // file.
            const std::size_t row = 54 + rowBytes * static_cast<std::size_t>(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const Color c = image.Get(x, y);
                const std::size_t at = row + 3 * static_cast<std::size_t>(x);
                // Each pixel is stored as blue, green, red.
                EXPECT_EQ(bmp[at], BlueOf(c));
                EXPECT_EQ(bmp[at + 1], GreenOf(c));
                EXPECT_EQ(bmp[at + 2], RedOf(c));
            }
            // The bytes between 3 * width and the padded row length must all be zero.
            for (std::size_t pad = 3 * static_cast<std::size_t>(width); pad < rowBytes; ++pad)
                EXPECT_EQ(bmp[row + pad], 0);
        }
    }
}

TEST_F(ImageWriterOnDisk, PngReadsBackAsTheSamePixels) {
    // Among the sizes are a single pixel, a wide odd width and a tall narrow image.
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{333, 7}, std::pair{20, 64}}) {
        const ImageBuffer image = Pattern(width, height);
        const fs::path path = dir / "pattern.png";
        ASSERT_TRUE(WriteImageFile(image, path).Written());

        png_image read{};
        read.version = PNG_IMAGE_VERSION;
        // Uses libpng's simplified reader. The header is parsed here, and the message explains any
        // failure.
        ASSERT_TRUE(png_image_begin_read_from_file(&read, path.c_str())) << read.message;
        // The file must hold no alpha channel.
        EXPECT_EQ(read.format & PNG_FORMAT_FLAG_ALPHA, 0u); // 24-bit colour
        // Asking for RGB makes libpng return 3 bytes per pixel. PNG_IMAGE_SIZE then gives width *
        // height * 3 bytes.
        read.format = PNG_FORMAT_RGB;
        std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(read));
        // A stride of 0 tells libpng to use packed rows of width * 3 bytes.
        ASSERT_TRUE(png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr));
        ASSERT_EQ(read.width, static_cast<png_uint_32>(width));
        ASSERT_EQ(read.height, static_cast<png_uint_32>(height));
        int differences = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color c = image.Get(x, y);
                const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
                // Mismatches are counted, not reported one by one, so a wrong size yields one
                // failure instead of thousands.
                differences +=
                    rgb[at] != RedOf(c) || rgb[at + 1] != GreenOf(c) || rgb[at + 2] != BlueOf(c);
            }
        EXPECT_EQ(differences, 0) << width << " x " << height;
    }
}

TEST_F(ImageWriterOnDisk, TheExtensionChoosesTheFormatInAnyLetterCase) {
    const ImageBuffer image = Pattern(4, 4);
    ASSERT_TRUE(WriteImageFile(image, dir / "a.PNG").Written());
    ASSERT_TRUE(WriteImageFile(image, dir / "b.Bmp").Written());
    // A PNG signature's second byte is 'P'; a BMP starts with 'B'.
    EXPECT_EQ(ReadRaw(dir / "a.PNG")[1], 'P');
    EXPECT_EQ(ReadRaw(dir / "b.Bmp")[0], 'B');
    // The format given wins over the extension.
    ASSERT_TRUE(WriteImageFile(image, dir / "c.png", ImageFormat::Bmp).Written());
    EXPECT_EQ(ReadRaw(dir / "c.png")[0], 'B');

    // An unknown extension fails and gives an error text.
    const ImageWriteResult jpeg = WriteImageFile(image, dir / "d.jpg");
    EXPECT_EQ(jpeg.Status, ImageWriteStatus::Failed);
    EXPECT_FALSE(jpeg.Error.empty());
    // An image with no size also fails.
    EXPECT_EQ(WriteImageFile(ImageBuffer(), dir / "e.png").Status, ImageWriteStatus::Failed);
    // The two failed writes leave no file of any kind behind.
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"a.PNG", "b.Bmp", "c.png"}));
}

TEST_F(ImageWriterOnDisk, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    // 300 * 200 * 3 = 180000 pixel bytes, plus the 54-byte header.
    const ImageBuffer image = Pattern(300, 200); // 180 kB as BMP, more than the limit
    for (const char* name : {"old.bmp", "old.png"}) {
        const Bytes old(5000, 'o');
        WriteRaw(dir / name, old);
        ImageWriteResult result;
        {
            // Inside its own block, so the FileSizeLimit object is destroyed before the file is
            // read back and checked.
            FileSizeLimit limit(10000);
            ASSERT_TRUE(limit.Active());
            result = WriteImageFile(image, dir / name);
        }
        EXPECT_EQ(result.Status, ImageWriteStatus::Failed) << name;
        EXPECT_FALSE(result.Error.empty()) << name;
        // The old 5000 bytes must survive the failed write unchanged.
        EXPECT_EQ(ReadRaw(dir / name), old) << name;
    }
    // Nor where the directory is missing.
    EXPECT_EQ(WriteImageFile(image, dir / "missing" / "a.png").Status, ImageWriteStatus::Failed);
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"old.bmp", "old.png"}));
}

TEST_F(ImageWriterOnDisk, NamesUpToTheSystemsLimitCanBeWritten) {
    // The temporary's name is short, so any name the system takes can be the target's.
    const ImageBuffer image = Pattern(20, 20);
    for (const std::size_t length : {244u, 255u}) {
        // Gives names of 244 and 255 characters in all. 255 is the longest single name common
        // Linux file systems take.
        const std::string name = std::string(length - 4, 'n') + ".png";
        EXPECT_TRUE(WriteImageFile(image, dir / name).Written()) << length;
        EXPECT_TRUE(fs::exists(dir / name)) << length;
    }
    // Only the two targets are there, with no temporaries left.
    EXPECT_EQ(NamesIn(dir).size(), 2u);
}

// The address space the process has mapped now, read without allocating.
rlim_t MappedBytes() {
    // Uses a stack buffer and raw system calls, so measuring does not itself change what is
    // mapped.
    char text[64] = {};
    const int fd = ::open("/proc/self/statm", O_RDONLY);
    if (fd < 0 || ::read(fd, text, sizeof text - 1) <= 0) std::abort();
    ::close(fd);
    // The first statm field is the mapped size in pages; multiplying by the page size gives bytes.
    return std::strtoull(text, nullptr, 10) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

TEST_F(ImageWriterOnDisk, UnderEveryMemoryLimitThePictureIsWholeOrTheOldFileStays) {
    if (!AddressSpaceLimitsWork)
        GTEST_SKIP() << "address space limits do not work under the sanitizers, which map "
                        "terabytes up front";
    // A BMP of this picture is about 1 MB, so 2 MB of room covers both outcomes.
    const ImageBuffer image = Pattern(700, 500);
    for (const char* name : {"picture.bmp", "picture.png"}) {
        const fs::path reference =
            dir / (std::string("reference") + fs::path(name).extension().string());
        // Written with no limit, the reference gives the bytes every successful write must match.
        ASSERT_TRUE(WriteImageFile(image, reference).Written());
        const Bytes whole = ReadRaw(reference), old(100, 'o');
        // In a child, since the limit is the whole process's: each write gets a little more
        // room than the last, from none to plenty.
        const pid_t child = ::fork();
        // The try block keeps any exception in the child from unwinding into the test framework,
        // which the parent also runs.
        if (child == 0) try {
                std::vector<void*> taken;
                // Reserved before any limit, so that recording blocks never reallocates while
                // memory is short.
                taken.reserve(1 << 20);
                int written = 0, refused = 0;
                // Room grows from 0 to 2 MiB in 64 KiB steps: 33 writes.
                for (rlim_t room = 0; room <= (rlim_t{2} << 20); room += 64 << 10) {
                    // Each step starts from the same 100-byte old file.
                    WriteRaw(dir / name, old);
                    rlimit saved{};
                    ::getrlimit(RLIMIT_AS, &saved);
                    rlimit lowered = saved;
                    // The cap is set first at what is already mapped, so the heap cannot grow
                    // while it is being drained.
                    lowered.rlim_cur = MappedBytes();
                    ::setrlimit(RLIMIT_AS, &lowered);
                    // Everything the heap holds free is taken first, so that the write needs memory
                    // of its own, and then gets room more.
                    for (const std::size_t size : {1 << 20, 1 << 16, 1 << 12, 1 << 8, 1 << 5})
                        while (taken.size() < taken.capacity())
                            if (void* block = std::malloc(size))
                                taken.push_back(block);
                            else
                                break;
                    // Only now is the write allowed exactly this much room beyond what is mapped.
                    lowered.rlim_cur = MappedBytes() + room;
                    ::setrlimit(RLIMIT_AS, &lowered);
                    const ImageWriteResult result = WriteImageFile(image, dir / name);
                    ::setrlimit(RLIMIT_AS, &saved);
                    for (void* block : taken)
                        std::free(block);
                    taken.clear();
                    const Bytes now = ReadRaw(dir / name);
                    // A success must give the whole picture. A failure must report NoMemory and
                    // leave the old bytes untouched.
                    if (result.Written()
                            ? now != whole
                            : result.Status != ImageWriteStatus::NoMemory || now != old)
                        ::_exit(1);
                    // Only the reference and the target may exist, with no temporary left by a
                    // failed write.
                    if (NamesIn(dir).size() != 2) ::_exit(2);
                    ++(result.Written() ? written : refused);
                }
                ::_exit(written > 0 && refused > 0 ? 0 : 3);
            } catch (...) {
                ::_exit(4); // never back into the test runner
            }
        // -1 does not count as a normal exit, so if waitpid fails the check below fails.
        int status = -1;
        ::waitpid(child, &status, 0);
        // 1: a wrong outcome, 2: a file left behind, 3: the limits did not span both outcomes,
        // 4: an exception.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " " << status;
        // Removed so that the next format starts with exactly two names in the folder.
        fs::remove(reference);
        fs::remove(dir / name);
    }
}

} // namespace
