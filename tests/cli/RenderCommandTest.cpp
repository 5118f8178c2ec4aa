// quintara-render end to end: the executable is run on files made here, and its pictures are
// compared pixel by pixel with the picture the core's scanner paints for the same record.
#include "cli/OutputNaming.h"
#include "core/engine/DrawingPreparation.h"
#include "core/engine/ImageBuffer.h"
#include "core/engine/Palette.h"
#include "core/engine/WorkerPool.h"
#include "core/files/RecordFile.h"
#include "core/record/FractalRecord.h"
#include "tests/support/AddressSpaceLimits.h"
#include "tests/support/ProgramRun.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using program_run::ChildSetting;
using program_run::ReadText;
using program_run::RunProgram;
using program_run::RunResult;

// Reads the whole file through ReadText and returns its bytes unchanged.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

// Writes the bytes as given, replacing any file at path.
void WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The executable is argv[0], followed by the test's arguments; the child runs in directory.
RunResult RunRender(const std::vector<std::string>& arguments, const fs::path& directory,
                    const ChildSetting& setting = {}) {
    std::vector<std::string> argv = {QUINTARA_RENDER_EXECUTABLE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(std::move(argv), directory, setting);
}

// A small, quick drawing.
FractalRecord SmallRecord(std::string_view optimization = "Normal", int width = 64,
                          int height = 48) {
    // StartingRecord gives every other field its starting value; only the name, optimisation,
    // size, iteration limit and palette are set here.
    FractalRecord r = StartingRecord("test");
    r.Name = "Small";
    r.Optimiz = optimization;
    r.Width = std::to_string(width);
    r.Height = std::to_string(height);
    r.Iteract = "200";
    // A palette picked by its position in PaletteNames.
    r.Colors = PaletteNames()[3];
    return r;
}

// The picture Start paints for the record, through the core alone: Start's preparation, then
// the scan on one thread in the largest units.
ImageBuffer ExpectedPicture(const FractalRecord& source, KernelChoice kernel = KernelChoice::Fast) {
    FractalRecord record = source;
    ParameterTexts texts = TextsFromRecord(record);
    EngineState state;
    ImageBuffer image;
    // The resize callback lets the preparation size the image; EXPECT rather than ASSERT, so a
    // failing preparation is reported and the function still returns.
    const DrawingPreparation drawing =
        PrepareDrawing(texts, record, state, [&image](int w, int h) { return image.Resize(w, h); });
    EXPECT_TRUE(drawing.Ready) << drawing.Message;
    WorkerPool pool(1);
    Scanner scanner(image, state.Values, state.View, drawing.Palette, drawing.ScanRefinement, pool,
                    kernel);
    // The loop ends only when the scanner reports Finished, so the whole picture is painted on
    // return.
    while (!scanner.Finished())
        scanner.Advance(1000000);
    return image;
}

// The picture file holds exactly the expected pixels.
void ExpectPictureFile(const fs::path& path, const ImageBuffer& expected) {
    const QImage picture(QString::fromStdString(path.string()));
    // A file that Qt cannot read, or of the wrong size, stops the comparison at once.
    ASSERT_FALSE(picture.isNull()) << path;
    ASSERT_EQ(picture.width(), expected.Width());
    ASSERT_EQ(picture.height(), expected.Height());
    int differences = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            const Color c = expected.Get(x, y);
            // Every differing pixel is counted, but only the first three are reported one by one,
            // so a wholly wrong picture does not flood the log; the count then fails the test.
            if (picture.pixel(x, y) != qRgb(RedOf(c), GreenOf(c), BlueOf(c)) && ++differences < 4)
                ADD_FAILURE() << path << " differs at " << x << "," << y;
        }
    EXPECT_EQ(differences, 0) << path;
}

// A picture that is not all one colour, so that comparing it shows something.
bool HasSeveralColours(const ImageBuffer& image) {
    const auto& pixels = image.Pixels();
    // Compares each pixel with the first; an empty image gives false without reading front(),
    // since any_of then calls the predicate on no element.
    return std::any_of(pixels.begin(), pixels.end(), [&](Color c) { return c != pixels.front(); });
}

class RenderCommand : public ::testing::Test {
protected:
    // Each test gets its own folder, named by process id and test name, so concurrent runs do not
    // meet; a leftover folder of that name is removed first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("quintara-cli-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Everything the test wrote goes, including the captured stdout.txt and stderr.txt.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path WriteRecord(const std::string& name, const FractalRecord& record) {
        const auto bytes = record.ToBytes();
        WriteBytes(dir_ / name, bytes);
        return dir_ / name;
    }
    RunResult Run(const std::vector<std::string>& arguments, rlim_t addressSpace = 0) {
        // Ordinary runs pass an addressSpace of 0; the tests pass a byte count, such as
        // rlim_t{512} << 20, to cap the child's memory.
        return RunRender(arguments, dir_, ChildSetting{addressSpace, {}, false});
    }
    // Runs with the reads of file failing once failAfter bytes of it are read.
    RunResult RunWithFailingReads(const std::vector<std::string>& arguments, const fs::path& file,
                                  std::size_t failAfter) {
        // Any sanitizer options already set are kept and extended; an unset variable counts as
        // empty.
        const char* asanOptions = std::getenv("ASAN_OPTIONS");
        return RunRender(
            arguments, dir_,
            ChildSetting{0,
                         {{"LD_PRELOAD", QUINTARA_FAILING_READ_SHIM},
                          {"QUINTARA_FAILING_FILE", fs::canonical(file).string()},
                          {"QUINTARA_FAIL_AFTER", std::to_string(failAfter)},
                          // The library comes before the sanitizer's runtime.
                          {"ASAN_OPTIONS", std::string(asanOptions ? asanOptions : "") +
                                               ":verify_asan_link_order=0"}},
                         false});
    }

    // The per-test folder; every input, output and captured stream lives under it.
    fs::path dir_;
};

// Three outputs from the same record, one with an upper-case extension, must each hold the
// scanner's pixels exactly.
TEST_F(RenderCommand, PngAndBmpHoldTheScannersPicture) {
    const FractalRecord record = SmallRecord();
    const ImageBuffer expected = ExpectedPicture(record);
    // A one-colour picture would match too easily; this guards the comparison.
    ASSERT_TRUE(HasSeveralColours(expected));
    const fs::path input = WriteRecord("small.mnd", record);

    for (const std::string name : {"small.png", "small.bmp", "upper.PNG"}) {
        const RunResult run = Run({input, "-o", dir_ / name});
        EXPECT_EQ(run.ExitStatus, 0) << name << ": " << run.Err;
        EXPECT_EQ(run.Err, "") << name; // not a terminal: no progress bar
        EXPECT_EQ(run.Out, "") << name;
        ExpectPictureFile(dir_ / name, expected);
    }
    // 24-bit colour in both formats: PNG bit depth 8, colour type 2 (RGB); BMP 24 bits/pixel.
    const auto png = ReadBytes(dir_ / "small.png");
    ASSERT_GT(png.size(), 26u);
    // The PNG signature starts with 0x89 and "PNG"; after the 8-byte signature come the IHDR
    // chunk's length, type, width and height of 4 bytes each, so bytes 24 and 25 are its bit depth
    // and colour type.
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG", 4), 0);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    const auto bmp = ReadBytes(dir_ / "small.bmp");
    ASSERT_GT(bmp.size(), 30u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // In a BMP the bits-per-pixel field is a little-endian 16-bit value at byte 28.
    EXPECT_EQ(bmp[28] | (bmp[29] << 8), 24);
}

// For each optimisation mode, one and two threads must give byte-identical files, and the
// one-thread file must hold the scanner's pixels.
TEST_F(RenderCommand, ThreadCountChangesNoPixel) {
    for (const std::string mode : {"Normal", "Turbo", "None"}) {
        const FractalRecord record = SmallRecord(mode, 160, 120);
        const fs::path input = WriteRecord(mode + ".mnd", record);
        const fs::path one = dir_ / (mode + "-1.png"), two = dir_ / (mode + "-2.png");
        EXPECT_EQ(Run({"--threads", "1", input, "-o", one}).ExitStatus, 0) << mode;
        // --quiet is given on one run only, so it must not change the file either.
        EXPECT_EQ(Run({"--threads", "2", "--quiet", input, "-o", two}).ExitStatus, 0) << mode;
        EXPECT_EQ(ReadBytes(one), ReadBytes(two)) << mode;
        ExpectPictureFile(one, ExpectedPicture(record));
    }
}

// --default reads no file and draws StartingRecord with an empty name.
TEST_F(RenderCommand, DefaultRendersTheStartingFractal) {
    const RunResult run = Run({"--default", "-o", dir_ / "default.bmp"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    ExpectPictureFile(dir_ / "default.bmp", ExpectedPicture(StartingRecord("")));
}

// A list of three records in the three optimisation modes, one a Julia set and one with a cubic
// formula, followed by 500 stray bytes.
TEST_F(RenderCommand, ListFileGivesOnePictureEachUnderItsDocumentedName) {
    FractalRecord mandel = SmallRecord("Normal");
    mandel.Name = "Mand001";
    FractalRecord julia = SmallRecord("Turbo");
    // A space and a slash in the name both become "_" in the file name, as the expected
    // "0002-Julia_002_x.png" shows; an empty name leaves "0003-.png".
    julia.Name = "Julia 002/x";
    julia.Julia = 1;
    julia.CenterR = "0";
    julia.Magnific = "0.3";
    julia.PertR = "-0.8";
    julia.PertI = "0.156";
    FractalRecord cubic = SmallRecord("None");
    cubic.Name = "";
    cubic.Formula = "Z<-Z^3+C";
    const std::vector<FractalRecord> records = {mandel, julia, cubic};
    auto bytes = ListBytes(records);
    bytes.resize(bytes.size() + 500, 0xAB); // a part-record tail is ignored
    WriteBytes(dir_ / "three.MNL", bytes);

    // Two levels that do not exist yet: the run must create the output folder with its parent.
    const fs::path out = dir_ / "made" / "here";
    const RunResult run = Run({dir_ / "three.MNL", "-o", out});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    const std::vector<std::string> names = {"0001-Mand001.png", "0002-Julia_002_x.png",
                                            "0003-.png"};
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(out))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    // Exactly these three files: the stray tail made no fourth picture.
    EXPECT_EQ(written, names);
    for (std::size_t i = 0; i < records.size(); ++i)
        ExpectPictureFile(out / names[i], ExpectedPicture(records[i]));

    // --format bmp gives the same names with the other extension.
    EXPECT_EQ(Run({dir_ / "three.MNL", "-o", dir_ / "bmp", "--format", "bmp"}).ExitStatus, 0);
    EXPECT_TRUE(fs::exists(dir_ / "bmp" / "0002-Julia_002_x.bmp"));
    ExpectPictureFile(dir_ / "bmp" / "0003-.bmp", ExpectedPicture(cubic));
}

// The middle record fails its intake; the first and third are still drawn under their own numbers,
// and the exit status is 2.
TEST_F(RenderCommand, ListGoesOnPastAFailingRecord) {
    FractalRecord good = SmallRecord();
    good.Name = "Good";
    FractalRecord bad = good;
    bad.Name = "Bad";
    bad.Magnific = "12a";
    const std::vector<FractalRecord> records = {good, bad, good};
    WriteBytes(dir_ / "list.mnl", ListBytes(records));

    const RunResult run = Run({dir_ / "list.mnl", "-o", dir_ / "out"});
    EXPECT_EQ(run.ExitStatus, 2);
    // The message names the record by its position, counted from 1, and its name, then gives the
    // intake's own text.
    EXPECT_EQ(run.Err, "Record 2, \"Bad\":\nError in Magnitude field.\nDigit number 3\n");
    EXPECT_TRUE(fs::exists(dir_ / "out" / "0001-Good.png"));
    // A failed record leaves no file and its number is not reused: the third record is still 0003.
    EXPECT_FALSE(fs::exists(dir_ / "out" / "0002-Bad.png"));
    ExpectPictureFile(dir_ / "out" / "0003-Good.png", ExpectedPicture(good));
}

// Five small records; the read is made to fail partway through the third.
TEST_F(RenderCommand, AReadErrorInAListIsReportedWithItsRecordNumber) {
    FractalRecord record = SmallRecord("Normal", 24, 20);
    std::vector<FractalRecord> records;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        record.Name = name;
        records.push_back(record);
    }
    const fs::path list = dir_ / "list.mnl";
    WriteBytes(list, ListBytes(records));
    // The disk fails inside the third record.
    const std::size_t failAfter = 2 * FractalRecord::Size + 100;
    const std::string error =
        "File " + list.string() + ": record 3 cannot be read: Input/output error\n";

    // The first two records, 2 * Size bytes, are read whole, so their pictures exist; the failure
    // 100 bytes into the third ends the run with no third picture.
    const RunResult whole = RunWithFailingReads({list, "-o", dir_ / "all"}, list, failAfter);
    EXPECT_EQ(whole.ExitStatus, 2);
    EXPECT_EQ(whole.Err, error);
    EXPECT_TRUE(fs::exists(dir_ / "all" / "0001-A.png"));
    EXPECT_TRUE(fs::exists(dir_ / "all" / "0002-B.png"));
    // Exactly two files in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "all"), fs::directory_iterator()), 2);

    // A slice past the failing record is not told that the list is short.
    const RunResult slice =
        RunWithFailingReads({"--records", "4-5", list, "-o", dir_ / "slice"}, list, failAfter);
    // Records 4 and 5 lie beyond the failing bytes; the run gives the same read error for record
    // 3, not a short list, and draws neither.
    EXPECT_EQ(slice.ExitStatus, 2);
    EXPECT_EQ(slice.Err, error);
    EXPECT_FALSE(fs::exists(dir_ / "slice" / "0004-D.png"));

    // A slice that ends before it reads it: all is well.
    const RunResult before =
        RunWithFailingReads({"--records", "1-2", list, "-o", dir_ / "first"}, list, failAfter);
    // Records 1 and 2 end at byte 2 * Size, before the failing offset.
    EXPECT_EQ(before.ExitStatus, 0) << before.Err;
    EXPECT_EQ(before.Err, "");
}

// Each way a single record can fail to be read gives exit 2, a reason, and no picture.
TEST_F(RenderCommand, AFileThatCannotBeReadSaysWhy) {
    const FractalRecord record = SmallRecord();
    const fs::path locked = WriteRecord("locked.mnd", record);
    fs::permissions(locked, fs::perms::none);
    const fs::path failing = WriteRecord("failing.mnd", record);
    const fs::path fifo = dir_ / "fifo.mnd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder.mnd");

    struct Case {
        fs::path Input;
        std::string Reason;
        RunResult Run;
    };
    // A FIFO with no writer and a directory are both refused as not regular files, in thumbnail
    // mode as well.
    const Case cases[] = {
        {locked, "Permission denied",
         RunRender({locked, "-o", dir_ / "x.png"}, dir_, ChildSetting{0, {}, true})},
        {failing, "Input/output error",
         RunWithFailingReads({failing, "-o", dir_ / "x.png"}, failing, 500)},
        {fifo, "it is not a regular file", Run({fifo, "-o", dir_ / "x.png"})},
        {dir_ / "folder.mnd", "it is not a regular file",
         Run({dir_ / "folder.mnd", "-o", dir_ / "x.png"})},
        {fifo, "it is not a regular file", Run({"--thumbnail", "64", fifo, "-o", dir_ / "x.png"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Run.ExitStatus, 2) << c.Input;
        EXPECT_EQ(c.Run.Err, "File " + c.Input.string() + " cannot be read: " + c.Reason + "\n");
        // The same x.png serves every case; it must never appear.
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    }
}

// The same for a list: a locked list and a directory named like a list.
TEST_F(RenderCommand, AListThatCannotBeReadSaysWhy) {
    const fs::path locked = dir_ / "locked.mnl";
    WriteBytes(locked, ListBytes(std::vector<FractalRecord>{SmallRecord()}));
    fs::permissions(locked, fs::perms::none);
    fs::create_directory(dir_ / "folder.mnl");

    const RunResult lockedRun =
        RunRender({locked, "-o", dir_ / "out"}, dir_, ChildSetting{0, {}, true});
    EXPECT_EQ(lockedRun.ExitStatus, 2);
    EXPECT_EQ(lockedRun.Err, "File " + locked.string() + " cannot be read: Permission denied\n");
    const RunResult folderRun = Run({dir_ / "folder.mnl", "-o", dir_ / "out"});
    EXPECT_EQ(folderRun.ExitStatus, 2);
    // Unlike the single-record case, a directory given as a list reports the system's own "Is a
    // directory".
    EXPECT_EQ(folderRun.Err,
              "File " + (dir_ / "folder.mnl").string() + " cannot be read: Is a directory\n");
    // Neither failure creates the output folder.
    EXPECT_FALSE(fs::exists(dir_ / "out"));
}

TEST_F(RenderCommand, ControlCharactersFromTheFileReachNoTerminal) {
    // Names that would retitle the terminal, or forge a line of the messages; the record fails
    // its intake so that its name is printed.
    FractalRecord record = SmallRecord();
    record.Magnific = "12a";
    std::vector<FractalRecord> records;
    // Three names holding control characters; the expected stderr below shows how each one reaches
    // it.
    for (const char* name : {"\x1b]0;owned\x07", "A\nRecord 9, \"x\":\r",
                             "\xc2\x9b"
                             "2J \xc3\xa9\x9b"}) {
        record.Name = name;
        records.push_back(record);
    }
    WriteBytes(dir_ / "list.mnl", ListBytes(records));

    const RunResult run = Run({dir_ / "list.mnl", "-o", dir_ / "out"});
    EXPECT_EQ(run.ExitStatus, 2);
    const std::string error = "\nError in Magnitude field.\nDigit number 3\n";
    // Each control byte appears as a backslash, an x and two upper-case hex digits; the one other
    // UTF-8 character in the third name passes through as its own bytes.
    EXPECT_EQ(run.Err, "Record 1, \"\\x1B]0;owned\\x07\":" + error +
                           "Record 2, \"A\\x0ARecord 9, \"x\":\\x0D\":" + error +
                           // C1 controls, in UTF-8 or as bytes, escaped; other UTF-8 kept
                           "Record 3, \"\\xC2\\x9B2J \xc3\xa9\\x9B\":" + error);
}

// An old-version file is a zeroed block of OldRecordSize bytes with its fields at fixed offsets.
TEST_F(RenderCommand, OldVersionFileIsConvertedAndDrawn) {
    std::vector<std::uint8_t> old(OldRecordSize, 0);
    // Each field is a length byte followed by its text, starting at the given offset.
    const auto put = [&old](std::size_t offset, std::string_view text) {
        old[offset] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), old.begin() + static_cast<std::ptrdiff_t>(offset) + 1);
    };
    put(0, "-0.5");     // centre, real part
    put(256, "0.25");   // centre, imaginary part
    put(512, "0.6");    // magnification
    put(768, "150");    // iterations
    put(1024, "Turbo"); // optimisation
    put(1280, PaletteNames()[5]);
    put(1536, "64");    // width
    put(1792, "48");    // height
    put(2048, "1.5");   // aspect
    put(2304, "4");     // bailout
    put(2560, "High");  // priority
    put(3329, "Oldie"); // name
    const fs::path input = dir_ / "old.mnd";
    WriteBytes(input, old);

    const RunResult run = Run({input, "-o", dir_ / "old.png"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    // The notice goes to stderr, yet the run succeeds with exit 0.
    EXPECT_EQ(run.Err, "File " + input.string() + " appears to be an old version file.\n");
    const ImageBuffer expected =
        ExpectedPicture(ConvertOldRecord(std::span<const std::uint8_t, OldRecordSize>(old)));
    ASSERT_TRUE(HasSeveralColours(expected));
    ExpectPictureFile(dir_ / "old.png", expected);
}

// Files of 1000, 0 and 1024 bytes all get the same refusal and no picture; so does a file that
// does not exist.
TEST_F(RenderCommand, InputOfAnyOtherSizeIsRefused) {
    for (const std::size_t size : {std::size_t{1000}, std::size_t{0}, std::size_t{1024}}) {
        const fs::path input = dir_ / ("size" + std::to_string(size) + ".mnd");
        WriteBytes(input, std::vector<std::uint8_t>(size, 0));
        const RunResult run = Run({input, "-o", dir_ / "x.png"});
        EXPECT_EQ(run.ExitStatus, 2) << size;
        EXPECT_EQ(run.Err, "File " + input.string() + " is not a valid Quintara file\n");
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    }
    const fs::path missing = dir_ / "missing.mnd";
    const RunResult run = Run({missing, "-o", dir_ / "x.png"});
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_EQ(run.Err, "File " + missing.string() + " is not a valid Quintara file\n");
}

// Each case spoils one field; the intake's message is all that reaches stderr, and no picture is
// made.
TEST_F(RenderCommand, FailingIntakePrintsTheMessageAndDrawsNothing) {
    struct Case {
        void (*change)(FractalRecord&);
        std::string message;
    };
    // Digit number counts characters from 1: "12a" fails at 3 and an empty text at 1; a fraction
    // where an integer is wanted has a message of its own.
    const std::vector<Case> cases = {
        {[](FractalRecord& r) { r.Magnific = "12a"; },
         "Error in Magnitude field.\nDigit number 3\n"},
        {[](FractalRecord& r) { r.Magnific = ""; }, "Error in Magnitude field.\nDigit number 1\n"},
        {[](FractalRecord& r) { r.Aspect = "1e"; }, "Error in Aspect field.\nDigit number 3\n"},
        {[](FractalRecord& r) { r.Iteract = "100.5"; }, "'100.5' is not a valid integer value\n"},
    };
    for (const Case& c : cases) {
        FractalRecord record = SmallRecord();
        c.change(record);
        const fs::path input = WriteRecord("bad.mnd", record);
        const RunResult run = Run({input, "-o", dir_ / "bad.png"});
        EXPECT_EQ(run.ExitStatus, 2) << c.message;
        EXPECT_EQ(run.Err, c.message);
        EXPECT_FALSE(fs::exists(dir_ / "bad.png"));
    }
}

// Under a capped address space the image's memory cannot be had, and the run must say so with exit
// 2 rather than crash.
TEST_F(RenderCommand, PictureTooLargeForTheMemoryExitsTwo) {
    if (!AddressSpaceLimitsWork)
        GTEST_SKIP() << "address space limits do not work under the sanitizers";
    FractalRecord record = StartingRecord("");
    record.Width = "20000";
    record.Height = "20000"; // 1.6 GB of pixels, beyond the 512 MB the run may map
    // rlim_t{512} << 20 is 512 MiB in bytes.
    const RunResult run =
        Run({"--threads", "1", WriteRecord("big.mnd", record), "-o", dir_ / "big.png"},
            rlim_t{512} << 20);
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_EQ(run.Err,
              "Not enough memory for an image of 20000 x 20000 pixels. Try with a lesser size.\n");
    EXPECT_FALSE(fs::exists(dir_ / "big.png"));
}

// The names of the files in a directory, sorted.
std::vector<std::string> FileNames(const fs::path& directory) {
    // Sorted, so the order in which the directory lists its entries does not matter.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Five records drawn whole, then again in slices into one folder.
TEST_F(RenderCommand, RecordSlicesGiveExactlyThePicturesOfAWholeRun) {
    std::vector<FractalRecord> records;
    for (int i = 1; i <= 5; ++i) {
        // i % 2 makes the odd records Normal and the even ones Turbo; the width 40 + 4 * i runs
        // 44, 48, up to 60, and the magnification 0.4 to 0.8.
        FractalRecord r = SmallRecord(i % 2 ? "Normal" : "Turbo", 40 + 4 * i, 30);
        r.Name = "Rec " + std::to_string(i);
        r.Magnific = std::to_string(0.3 + 0.1 * i);
        records.push_back(r);
    }
    WriteBytes(dir_ / "five.mnl", ListBytes(records));
    ASSERT_EQ(Run({dir_ / "five.mnl", "-o", dir_ / "whole"}).ExitStatus, 0);

    // Slices as a job array would cut them, the last reaching past the end.
    for (const std::string range : {"1-2", "3-4", "5-6"}) {
        // All slices write into the same folder; "5-6" reaches past the five records and still
        // succeeds.
        const RunResult run = Run({"--records", range, dir_ / "five.mnl", "-o", dir_ / "sliced"});
        EXPECT_EQ(run.ExitStatus, 0) << range << ": " << run.Err;
    }
    const std::vector<std::string> names = FileNames(dir_ / "whole");
    ASSERT_EQ(names.size(), 5u);
    // The same names and, below, the same bytes: a slice draws each record exactly as a whole run
    // does, numbered by its place in the whole list.
    EXPECT_EQ(FileNames(dir_ / "sliced"), names);
    for (const std::string& name : names)
        EXPECT_EQ(ReadBytes(dir_ / "sliced" / name), ReadBytes(dir_ / "whole" / name)) << name;

    // One record alone.
    EXPECT_EQ(Run({"--records", "4", dir_ / "five.mnl", "-o", dir_ / "one"}).ExitStatus, 0);
    // A single number selects one record, which keeps its list number.
    EXPECT_EQ(FileNames(dir_ / "one"), std::vector<std::string>{"0004-Rec_4.png"});
}

// Runs the documented GNU parallel recipe in a shell and checks it gives the same seven files,
// byte for byte, as one run over the whole list.
TEST_F(RenderCommand, GnuParallelRecipeGivesExactlyThePicturesOfAWholeRun) {
    std::vector<FractalRecord> records;
    for (int i = 1; i <= 7; ++i) {
        FractalRecord r = SmallRecord("Normal", 48, 36);
        // Appended rather than "P" + ...: GCC 12 warns falsely (-Wrestrict) on that form.
        std::string name = "P";
        name += std::to_string(i);
        r.Name = name;
        r.CenterR = std::to_string(-1.0 + 0.1 * i);
        records.push_back(r);
    }
    WriteBytes(dir_ / "fractals.mnl", ListBytes(records));
    ASSERT_EQ(Run({dir_ / "fractals.mnl", "-o", dir_ / "whole"}).ExitStatus, 0);

    // The README's recipe, with slices of 3 records and 3 jobs; parallel keeps its files in
    // HOME, here the test's directory.
    const std::string recipe =
        "records=$(( $(stat -c %s fractals.mnl) / 1023 ))\n"
        "seq 1 3 \"$records\" | parallel -j 3 \\\n"
        "    quintara-render --quiet --threads 1 --records '{}-{=$_+=2=}' fractals.mnl -o "
        "pictures\n";
    // With seven records, seq 1 3 7 yields 1, 4 and 7, and parallel's {=$_+=2=} adds 2 to each,
    // giving --records 1-3, 4-6 and 7-9, the last reaching past the seventh record.
    const RunResult run = program_run::RunParallelRecipe(
        recipe, dir_, fs::path(QUINTARA_RENDER_EXECUTABLE).parent_path());
    ASSERT_EQ(run.ExitStatus, 0) << run.Out << run.Err;
    const std::vector<std::string> names = FileNames(dir_ / "whole");
    ASSERT_EQ(names.size(), records.size());
    EXPECT_EQ(FileNames(dir_ / "pictures"), names);
    for (const std::string& name : names)
        EXPECT_EQ(ReadBytes(dir_ / "pictures" / name), ReadBytes(dir_ / "whole" / name)) << name;
}

// A slice starting past the end is an error that gives the list's record count and creates no
// output folder; a reversed range is a usage error.
TEST_F(RenderCommand, RecordSliceStartingPastTheEndExitsTwo) {
    WriteBytes(dir_ / "two.mnl",
               ListBytes(std::vector<FractalRecord>{SmallRecord(), SmallRecord()}));
    const RunResult run = Run({"--records", "3-4", dir_ / "two.mnl", "-o", dir_ / "out"});
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_EQ(run.Err, "File " + (dir_ / "two.mnl").string() +
                           " holds 2 records: --records 3-4 starts "
                           "past its end\n");
    EXPECT_FALSE(fs::exists(dir_ / "out"));

    const RunResult bad = Run({"--records", "2-1", dir_ / "two.mnl", "-o", dir_ / "out"});
    EXPECT_EQ(bad.ExitStatus, 2);
    EXPECT_NE(bad.Err.find("--records needs a range"), std::string::npos) << bad.Err;
}

// --size draws the record with only its width and height replaced, in both orientations and at the
// record's own size; the same holds for every record of a list and for --default.
TEST_F(RenderCommand, SizeDrawsTheRecordAsIfEditedToThatSize) {
    const FractalRecord record = SmallRecord("Normal", 64, 48);
    const fs::path input = WriteRecord("small.mnd", record);
    for (const ImageSize size : {ImageSize{100, 30}, ImageSize{20, 90}, ImageSize{64, 48}}) {
        const std::string text = std::to_string(size.Width) + "x" + std::to_string(size.Height);
        const RunResult run = Run({"--size", text, input, "-o", dir_ / (text + ".png")});
        EXPECT_EQ(run.ExitStatus, 0) << text << ": " << run.Err;
        FractalRecord edited = record;
        edited.Width = std::to_string(size.Width);
        edited.Height = std::to_string(size.Height);
        ExpectPictureFile(dir_ / (text + ".png"), ExpectedPicture(edited));
    }
    // Every record of a list, and the starting fractal.
    WriteBytes(dir_ / "list.mnl", ListBytes(std::vector<FractalRecord>{record}));
    EXPECT_EQ(Run({"--size", "50x70", dir_ / "list.mnl", "-o", dir_ / "list"}).ExitStatus, 0);
    FractalRecord edited = record;
    edited.Width = "50";
    edited.Height = "70";
    // The list's picture keeps its usual name; only the size changes.
    ExpectPictureFile(dir_ / "list" / "0001-Small.png", ExpectedPicture(edited));
    EXPECT_EQ(Run({"--size", "30x20", "--default", "-o", dir_ / "d.png"}).ExitStatus, 0);
    edited = StartingRecord("");
    edited.Width = "30";
    edited.Height = "20";
    ExpectPictureFile(dir_ / "d.png", ExpectedPicture(edited));
}

TEST_F(RenderCommand, SizeBeyondTheMemoryOrTheLimitsExitsTwo) {
    const fs::path input = WriteRecord("small.mnd", SmallRecord());
    // The memory case is run only where address space limits work; the range checks below run
    // always.
    if (AddressSpaceLimitsWork) { // (not under the sanitizers)
        const RunResult big =
            Run({"--threads", "1", "--size", "20000x20000", input, "-o", dir_ / "big.png"},
                rlim_t{512} << 20);
        EXPECT_EQ(big.ExitStatus, 2);
        EXPECT_EQ(
            big.Err,
            "Not enough memory for an image of 20000 x 20000 pixels. Try with a lesser size.\n");
    }
    // 20001 is one past the largest side, 0 is below the smallest, and "100x" has no height; each
    // gets the same message quoting the text.
    for (const std::string size : {"20001x100", "0x0", "100x"}) {
        const RunResult run = Run({"--size", size, input, "-o", dir_ / "big.png"});
        EXPECT_EQ(run.ExitStatus, 2) << size;
        EXPECT_NE(run.Err.find("--size needs WIDTHxHEIGHT, each a whole number from 20 to 20000, "
                               "not '" +
                               size + "'"),
                  std::string::npos)
            << run.Err;
    }
    // None of the runs leaves big.png.
    EXPECT_FALSE(fs::exists(dir_ / "big.png"));
}

// A 640 x 200 picture fitted into 128: both sides shrink by 640 / 128 = 5, giving 128 x 40, the
// size the expected picture is drawn at.
TEST_F(RenderCommand, ThumbnailFitsThePictureIntoTheSquareAsPng) {
    FractalRecord wide = SmallRecord("Turbo", 640, 200);
    const fs::path input = WriteRecord("wide.mnd", wide);
    // File managers name the output themselves; the picture is PNG whatever the name.
    const fs::path output = dir_ / "thumbnail-output";
    const RunResult run = Run({"--thumbnail", "128", input, "-o", output});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // Checks the PNG signature, since the output name has no extension.
    EXPECT_EQ(std::memcmp(ReadBytes(output).data(), "\x89PNG", 4), 0);
    wide.Width = "128";
    wide.Height = "40";
    ExpectPictureFile(output, ExpectedPicture(wide));
    // It writes its output and nothing else.
    EXPECT_EQ(FileNames(dir_), (std::vector<std::string>{"stderr.txt", "stdout.txt",
                                                         "thumbnail-output", "wide.mnd"}));

    // The expected picture is the starting fractal at its own size, so it already fits the 256
    // square.
    EXPECT_EQ(Run({"--thumbnail", "256", "--default", "-o", dir_ / "d.png"}).ExitStatus, 0);
    ExpectPictureFile(dir_ / "d.png", ExpectedPicture(StartingRecord("")));
}

TEST_F(RenderCommand, ThumbnailWorkIsCappedWhateverTheFileSays) {
    // The largest picture and iteration limit a file can ask for, on a Siegel-disc Julia set
    // whose inner orbits never settle: drawn whole, it would take hours.
    FractalRecord heavy = StartingRecord("");
    heavy.Width = "20000";
    heavy.Height = "20000";
    heavy.Iteract = "64000";
    heavy.Julia = 1;
    heavy.CenterR = "0";
    heavy.PertR = "-0.390541";
    heavy.PertI = "-0.586788";
    const fs::path output = dir_ / "heavy.png";
    const auto input = WriteRecord("heavy.mnd", heavy);
    // --time-limit 0.05 cuts the drawing short, yet the run succeeds and writes the picture as far
    // as it got; where limits work, it must do so under a 1 GiB cap although the record asks for
    // 20000 x 20000.
    const RunResult run = Run({"--thumbnail", "128", "--time-limit", "0.05", input, "-o", output},
                              AddressSpaceLimitsWork ? rlim_t{1} << 30 : 0);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    // The notice names the fractal file; the output is a name the file manager made up.
    EXPECT_EQ(run.Err, "The drawing of " + input.string() +
                           " ran out of time; the picture shows it as far as it got.\n");
    const QImage picture(QString::fromStdString(output.string()));
    // A square record fitted into 128 fills the whole square.
    EXPECT_EQ(picture.size(), QSize(128, 128));

    // A file that fails its check gives no thumbnail.
    heavy.Width = "12a";
    // A spoilt width is still checked in thumbnail mode.
    const RunResult bad =
        Run({"--thumbnail", "64", WriteRecord("bad.mnd", heavy), "-o", dir_ / "bad.png"});
    EXPECT_EQ(bad.ExitStatus, 2);
    EXPECT_EQ(bad.Err, "Error in Width field.\nDigit number 3\n");
    EXPECT_FALSE(fs::exists(dir_ / "bad.png"));
}

// An unknown palette name only warns; the picture is the one drawn with "Standard".
TEST_F(RenderCommand, UnknownPaletteWarnsAndDrawsStandard) {
    FractalRecord record = SmallRecord();
    record.Colors = "No such palette";
    const RunResult run = Run({WriteRecord("odd.mnd", record), "-o", dir_ / "odd.png"});
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Err, "Color type not identificated. I'll use Standard colors.\n");
    record.Colors = "Standard";
    ExpectPictureFile(dir_ / "odd.png", ExpectedPicture(record));
}

// Output failures exit 1, unlike input and usage errors, which exit 2; the missing folder is not
// created for a single picture.
TEST_F(RenderCommand, UnwritableOutputExitsOneAndLeavesNoFile) {
    const fs::path input = WriteRecord("small.mnd", SmallRecord());
    const fs::path output = dir_ / "no-such-dir" / "out.png";
    const RunResult run = Run({input, "-o", output});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Err.find(output.string()), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(dir_ / "no-such-dir"));

    // A list cannot put its pictures under a path that is a file.
    WriteBytes(dir_ / "list.mnl", ListBytes(std::vector<FractalRecord>{SmallRecord()}));
    const auto fileBytes = SmallRecord().ToBytes();
    WriteBytes(dir_ / "plain-file", fileBytes);
    // A list's output path that is a plain file is refused, and that file is left byte for byte as
    // it was.
    EXPECT_EQ(Run({dir_ / "list.mnl", "-o", dir_ / "plain-file"}).ExitStatus, 1);
    EXPECT_EQ(ReadBytes(dir_ / "plain-file"),
              std::vector<std::uint8_t>(fileBytes.begin(), fileBytes.end()));

    // Nothing but the inputs and the captured output is left behind (no temporary files).
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // The listing shows no temporary file left by either failed write.
    EXPECT_EQ(left, (std::vector<std::string>{"list.mnl", "plain-file", "small.mnd", "stderr.txt",
                                              "stdout.txt"}));
}

// The output never replaces the input, whatever name leads to it: the same name, a link or
// a second (hard) link, in every mode; nothing is drawn for it.
TEST_F(RenderCommand, AnOutputThatIsTheInputIsRefusedInEveryMode) {
    // Four commands that would each write onto small.mnd: by its own name, through a symbolic
    // link, and through a hard link.
    const fs::path input = WriteRecord("small.mnd", SmallRecord());
    const std::vector<std::uint8_t> original = ReadBytes(input);
    fs::create_symlink("small.mnd", dir_ / "link.png");
    fs::create_hard_link(input, dir_ / "hard.bmp");
    const std::vector<std::vector<std::string>> commands = {
        {"--thumbnail", "64", input, "-o", input},
        {"--thumbnail", "64", input, "-o", dir_ / "link.png"},
        {input, "-o", dir_ / "link.png"},
        {input, "-o", dir_ / "hard.bmp"},
    };
    for (const auto& command : commands) {
        const RunResult run = Run(command);
        EXPECT_EQ(run.ExitStatus, 2) << command.back();
        EXPECT_EQ(run.Err, "The output " + command.back() + " is the input file " + input.string() +
                               "; it is left as it is.\n");
        // The input keeps its bytes, and the symbolic link is not replaced by a file.
        EXPECT_EQ(ReadBytes(input), original) << command.back();
        EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
    }

    // A list's picture that is a link to the list.
    const FractalRecord record = SmallRecord();
    WriteBytes(dir_ / "one.mnl", ListBytes(std::vector<FractalRecord>{record, record}));
    const std::vector<std::uint8_t> list = ReadBytes(dir_ / "one.mnl");
    fs::create_directories(dir_ / "pictures");
    const std::string first = ListEntryFileName(1, record.Name.Get(), ImageFormat::Png);
    // The first record's picture name, made by the program's own naming, is a link back to the
    // list.
    fs::create_symlink("../one.mnl", dir_ / "pictures" / first);
    const RunResult run = Run({dir_ / "one.mnl", "-o", dir_ / "pictures"});
    // The refused picture makes the run exit 2, yet the run goes on to the second record.
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_NE(run.Err.find("is the input file"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadBytes(dir_ / "one.mnl"), list);
    // The other record is drawn as usual.
    ExpectPictureFile(dir_ / "pictures" / ListEntryFileName(2, record.Name.Get(), ImageFormat::Png),
                      ExpectedPicture(record));
}

// A picture goes where its link leads; the link stays.
TEST_F(RenderCommand, ALinkedOutputIsWrittenThrough) {
    // The link's target is an existing 100-byte file that the picture must replace.
    fs::create_directories(dir_ / "real");
    WriteBytes(dir_ / "real" / "picture.bmp", std::vector<std::uint8_t>(100, 0x55));
    fs::create_symlink("real/picture.bmp", dir_ / "link.bmp");
    const RunResult run = Run({"--default", "-o", dir_ / "link.bmp"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.bmp"));
    ExpectPictureFile(dir_ / "real" / "picture.bmp", ExpectedPicture(StartingRecord("")));
}

// A picture that cannot be written says why.
TEST_F(RenderCommand, AFailedWriteGivesTheReason) {
    // A directory where the picture should go is reported with the system's reason, as is a
    // missing parent folder; both exit 1.
    fs::create_directories(dir_ / "folder.png");
    const RunResult run = Run({"--default", "-o", dir_ / "folder.png"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Err, "Cannot write the picture " + (dir_ / "folder.png").string() +
                           ": cannot replace the file: Is a directory\n");
    const RunResult missing = Run({"--default", "-o", dir_ / "missing" / "a.png"});
    EXPECT_EQ(missing.ExitStatus, 1);
    EXPECT_EQ(missing.Err, "Cannot write the picture " + (dir_ / "missing" / "a.png").string() +
                               ": cannot create a file in the folder " +
                               (dir_ / "missing").string() + ": No such file or directory\n");
}

// Once the picture has its name it is in place; a directory sync failing after that is
// reported as what it is, and the run succeeds.
TEST_F(RenderCommand, AFailedDirectorySyncAfterTheWriteIsReportedAsSuch) {
    // The preloaded library fails the directory sync; the picture itself must still be in place,
    // as checked below.
    const fs::path output = dir_ / "out.png";
    WriteBytes(output, std::vector<std::uint8_t>(100, 0x55));
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const ChildSetting failingSync{
        0,
        {{"LD_PRELOAD", FAILING_DIRECTORY_SYNC_LIBRARY},
         {"ASAN_OPTIONS",
          std::string(sanitizerOptions ? sanitizerOptions : "") + ":verify_asan_link_order=0"}},
        false};
    const RunResult run = RunRender({"--default", "-o", output}, dir_, failingSync);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "The picture " + output.string() + " is written, but the folder " +
                           dir_.string() +
                           " could not be synced to the disk, so the new file may not survive "
                           "a power loss: Input/output error.\n");
    ExpectPictureFile(output, ExpectedPicture(StartingRecord("")));
}

// An existing file of filler bytes gives way to the new drawing.
TEST_F(RenderCommand, ExistingPictureIsReplaced) {
    const fs::path output = dir_ / "out.png";
    WriteBytes(output, std::vector<std::uint8_t>(5000, 0x55));
    const FractalRecord record = SmallRecord();
    EXPECT_EQ(Run({WriteRecord("small.mnd", record), "-o", output}).ExitStatus, 0);
    ExpectPictureFile(output, ExpectedPicture(record));
}

TEST_F(RenderCommand, SpeedTestPrintsTheFigure) {
    // The figure goes to stdout in exactly this form, a whole number on one line.
    const RunResult run = Run({"--speed-test", "0.2"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(std::regex_match(run.Out, std::regex("Iteractions for second:[0-9]+\n")))
        << run.Out;
}

// No arguments, an output ending in .jpg and an unknown option all exit 2 with a pointer to --help
// on stderr and nothing on stdout; --help itself prints its usage to stdout and exits 0.
TEST_F(RenderCommand, UsageErrorsExitTwoAndHelpExitsZero) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"in.mnd", "-o", "out.jpg"}, {"--bogus"}}) {
        const RunResult run = Run(arguments);
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_NE(run.Err.find("quintara-render --help"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.ExitStatus, 0);
    EXPECT_NE(help.Out.find("Usage:"), std::string::npos);
    EXPECT_EQ(help.Err, "");
}

TEST_F(RenderCommand, BmpIsByteForByteWhatQtsWriterWrites) {
    // The program's BMP files have always been those of QImage's writer; they stay so. Odd
    // widths give each amount of row padding.
    for (const auto& [width, height] :
         {std::pair{64, 48}, std::pair{61, 47}, std::pair{63, 21}, std::pair{62, 20}}) {
        // Rows of 24-bit pixels are padded to a multiple of four bytes: widths 64, 61, 63 and 62
        // give rows of 192, 183, 189 and 186 bytes, so 0, 1, 3 and 2 bytes of padding.
        const FractalRecord record = SmallRecord("Normal", width, height);
        const fs::path output = dir_ / "picture.bmp";
        ASSERT_EQ(Run({WriteRecord("p.mnd", record), "-o", output}).ExitStatus, 0);

        const ImageBuffer expected = ExpectedPicture(record);
        // Format_RGB888 holds 24 bits per pixel, the depth the program's BMP files have, so Qt's
        // writer is given the same depth.
        QImage converted(expected.Width(), expected.Height(), QImage::Format_RGB888);
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x) {
                const Color c = expected.Get(x, y);
                converted.setPixel(x, y, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
            }
        QByteArray qtBytes;
        QBuffer buffer(&qtBytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(converted.save(&buffer, "BMP"));
        EXPECT_EQ(ReadBytes(output), std::vector<std::uint8_t>(qtBytes.begin(), qtBytes.end()))
            << width << " x " << height;
    }
}

// Under each memory cap from 8 to 40 MB the run either writes the whole picture or refuses with
// exit 2 and leaves the old file; both outcomes must occur at least once for each format and
// thread count.
TEST_F(RenderCommand, UnderEveryMemoryLimitThePictureIsWholeOrTheOldFileStays) {
    if (!AddressSpaceLimitsWork)
        GTEST_SKIP() << "address space limits do not work under the sanitizers";
    FractalRecord record = SmallRecord("Normal", 1000, 800);
    record.Iteract = "50";
    const fs::path input = WriteRecord("m.mnd", record);
    const std::vector<std::uint8_t> old(100, 'o');
    for (const std::string format : {"bmp", "png"})
        for (const std::string threads : {"1", "2"}) {
            const fs::path reference = dir_ / ("reference." + format);
            ASSERT_EQ(Run({"--threads", threads, input, "-o", reference}).ExitStatus, 0);
            const std::vector<std::uint8_t> whole = ReadBytes(reference);
            const fs::path output = dir_ / ("out." + format);
            int written = 0, refused = 0;
            // From below what the picture needs to well above it.
            for (rlim_t megabytes = 8; megabytes <= 40; megabytes += 2) {
                // The old content is put back before every run, so a refused run can be told from
                // one that left a partial file.
                WriteBytes(output, old);
                const RunResult run =
                    Run({"--threads", threads, input, "-o", output}, megabytes << 20);
                const std::string where = format + ", " + threads + " threads, " +
                                          std::to_string(megabytes) + " MB: " + run.Err;
                if (run.ExitStatus == 0) {
                    ++written;
                    EXPECT_EQ(ReadBytes(output), whole) << where;
                } else {
                    ++refused;
                    EXPECT_EQ(run.ExitStatus, 2) << where;
                    EXPECT_EQ(run.Err.rfind("Not enough memory", 0), 0u) << where;
                    EXPECT_EQ(ReadBytes(output), old) << where;
                }
                // Five entries exactly: no temporary file survives any run.
                EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
                          5) // the input, the reference, the output, stdout and stderr
                    << where;
                // The first failure ends the test, so one broken cap does not repeat its messages
                // for every later size.
                if (HasFailure()) return;
            }
            EXPECT_GT(written, 0) << format << " " << threads;
            EXPECT_GT(refused, 0) << format << " " << threads;
            // Without this, the next format's reference and output would add to the count of five.
            fs::remove(reference);
            fs::remove(output);
        }
}

TEST_F(RenderCommand, ThreadsThatCannotStartLeaveTheOthersToDraw) {
    if (!AddressSpaceLimitsWork)
        GTEST_SKIP() << "address space limits do not work under the sanitizers";
    // 100 MB leave room for a few thread stacks, not 64: the threads that started draw the
    // whole picture, and leave it room enough.
    const FractalRecord record = SmallRecord("Normal", 800, 600);
    const fs::path input = WriteRecord("m.mnd", record);
    const ImageBuffer expected = ExpectedPicture(record);
    for (const std::string format : {"png", "bmp"}) {
        const fs::path output = dir_ / ("out." + format);
        // rlim_t{100} << 20 is 100 MiB, while 64 threads are asked for.
        const RunResult run = Run({"--threads", "64", input, "-o", output}, rlim_t{100} << 20);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        ExpectPictureFile(output, expected);
    }
}

TEST_F(RenderCommand, AListWithoutEndIsReadRecordByRecordAndEnds) {
    // Every record of /dev/zero fails the intake; the list ends after the largest count a list
    // can hold, in little memory.
    fs::create_symlink("/dev/zero", dir_ / "zero.mnl");
    const RunResult run = Run({dir_ / "zero.mnl", "-o", dir_ / "out"},
                              AddressSpaceLimitsWork ? rlim_t{256} << 20 : 0);
    EXPECT_EQ(run.ExitStatus, 2);
    // Record 32767 is the last reported and 32768 never appears, so the run stops at that count
    // instead of reading on forever.
    EXPECT_NE(run.Err.find("Record 32767, \"\":\n"), std::string::npos);
    EXPECT_EQ(run.Err.find("Record 32768,"), std::string::npos);
}

TEST_F(RenderCommand, DegenerateViewsAreDrawnAsThePlainLoopDrawsThemAndQuickly) {
    // Texts that make every coordinate, or every orbit, infinite or NaN.
    const std::vector<std::pair<std::string, void (*)(FractalRecord&)>> cases = {
        {"magnification 0", [](FractalRecord& r) { r.Magnific = "0"; }},
        {"magnification -0", [](FractalRecord& r) { r.Magnific = "-0"; }},
        {"magnification 1e-4998", [](FractalRecord& r) { r.Magnific = "1e-4998"; }},
        {"magnification 1e-320", [](FractalRecord& r) { r.Magnific = "1e-320"; }},
        {"aspect 1e309", [](FractalRecord& r) { r.Aspect = "1e309"; }},
        {"bailout 1e309", [](FractalRecord& r) { r.BailoutText = "1e309"; }},
        {"perturbation 1e309", [](FractalRecord& r) { r.PertR = "1e309"; }},
        {"cubic, bailout 1e309",
         [](FractalRecord& r) {
             r.BailoutText = "1e309";
             r.Formula = "Z<-Z^3+C";
         }},
        {"julia z^8, magnification 0",
         [](FractalRecord& r) {
             r.Magnific = "0";
             r.Julia = 1;
             r.Formula = "Z<-Z^8+C^2";
         }},
    };
    // Each case draws a small picture that must equal the plain kernel's, then a larger one at the
    // highest iteration limit that need only finish with exit 0.
    for (const auto& [what, change] : cases) {
        FractalRecord record = SmallRecord("Normal", 40, 30);
        record.Colors = "Standard";
        record.Iteract = "60";
        change(record);
        const fs::path input = WriteRecord("degenerate.mnd", record);
        const RunResult run = Run({input, "-o", dir_ / "low.bmp"});
        ASSERT_EQ(run.ExitStatus, 0) << what << ": " << run.Err;
        // The expected picture uses the Plain kernel, not the Fast one ExpectedPicture takes by
        // default.
        ExpectPictureFile(dir_ / "low.bmp", ExpectedPicture(record, KernelChoice::Plain));

        // At the highest limit the plain loop would take minutes for this picture.
        record.Iteract = "64000";
        record.Width = "200";
        record.Height = "150";
        // Only the exit status is checked here; the test can end only once this run has.
        const RunResult high = Run({WriteRecord("high.mnd", record), "-o", dir_ / "high.png"});
        EXPECT_EQ(high.ExitStatus, 0) << what << ": " << high.Err;
    }
}

} // namespace
