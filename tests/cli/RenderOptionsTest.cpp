// quintara-render's command line and picture names, called in-process.
#include "cli/RenderOptions.h"
#include "cli/OutputNaming.h"
#include "cli/PictureSize.h"
#include "cli/ProgressBar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

ParsedArguments Parse(std::vector<std::string> arguments) {
    return ParseRenderArguments(arguments);
}

// ListEntryFileName builds "number-name.extension". The number is zero-padded to four digits, and
// wider numbers are kept whole, as 12345 shows. The extension comes from the format. In the name,
// spaces, slashes, backslashes, colons and a non-ASCII byte each become an underscore, while dots,
// underscores and dashes stay. Because of this, a slash can never split the name into further path
// parts.
TEST(OutputNaming, ListEntryNames) {
    struct Case {
        std::size_t number;
        std::string name;
        ImageFormat format;
        std::string expected;
    };
    // Tracing the fifth case: "../.." has its slash replaced to give ".._..", which is framed as
    // "0005-" + ".._.." + ".png" = "0005-.._...png". An empty name still keeps the dash:
    // "0003-.png".
    const std::vector<Case> cases = {
        {1, "Mand001", ImageFormat::Png, "0001-Mand001.png"},
        {12, "Julia012", ImageFormat::Bmp, "0012-Julia012.bmp"},
        {3, "", ImageFormat::Png, "0003-.png"},
        {4, "a b/c\\d:e", ImageFormat::Png, "0004-a_b_c_d_e.png"},
        {5, "../..", ImageFormat::Png, "0005-.._...png"},
        {6, "Keep.this_name-1", ImageFormat::Png, "0006-Keep.this_name-1.png"},
        {7, "caf\xE9", ImageFormat::Png, "0007-caf_.png"}, // a Latin-1 byte
        {9999, "X", ImageFormat::Png, "9999-X.png"},
        {12345, "X", ImageFormat::Png, "12345-X.png"},
    };
    // The name is streamed after a failure so that the failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(ListEntryFileName(c.number, c.name, c.format), c.expected) << c.name;
}

// The format comes from the last extension only, compared without regard to case. Only png and bmp
// are known, so "b.png.tmp" and "b.jpg" give no format. "png" with no dot has no extension at all.
// A list file is recognised the same way, by a final .mnl in any case.
TEST(OutputNaming, FormatAndListByExtension) {
    EXPECT_EQ(ImageFormatForPath("a/b.png"), ImageFormat::Png);
    EXPECT_EQ(ImageFormatForPath("B.PNG"), ImageFormat::Png);
    EXPECT_EQ(ImageFormatForPath("b.Bmp"), ImageFormat::Bmp);
    EXPECT_EQ(ImageFormatForPath("b.jpg"), std::nullopt);
    EXPECT_EQ(ImageFormatForPath("png"), std::nullopt);
    EXPECT_EQ(ImageFormatForPath("b.png.tmp"), std::nullopt);

    EXPECT_TRUE(IsListFile("x/List.mnl"));
    EXPECT_TRUE(IsListFile("LIST.MNL"));
    EXPECT_FALSE(IsListFile("a.mnd"));
    EXPECT_FALSE(IsListFile("mnl"));
}

// Without options, Threads is 0, Quiet is off and DeepZoom is on until --no-deep turns it off.
// Options may come before or after the input. The output extension is read in any case, so "x.BMP"
// is accepted.
TEST(RenderOptions, ValidCommandLines) {
    auto p = Parse({"in.mnd", "-o", "out.png"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Command, RenderCommand::Render);
    EXPECT_EQ(p.Options->Input, "in.mnd");
    EXPECT_EQ(p.Options->Output, "out.png");
    EXPECT_EQ(p.Options->Threads, 0);
    EXPECT_FALSE(p.Options->Quiet);
    EXPECT_TRUE(p.Options->DeepZoom);

    p = Parse({"--no-deep", "in.mnd", "-o", "out.png"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_FALSE(p.Options->DeepZoom);

    p = Parse({"--threads", "3", "--quiet", "-o", "x.BMP", "in.mnd"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Threads, 3);
    EXPECT_TRUE(p.Options->Quiet);
    EXPECT_EQ(p.Options->Input, "in.mnd");

    // --default needs no input file and selects RenderDefault.
    p = Parse({"--default", "-o", "d.png"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Command, RenderCommand::RenderDefault);

    // A list input takes a folder as its output, with no extension needed. --format then chooses
    // the picture type of every entry.
    p = Parse({"list.MNL", "-o", "pictures", "--format", "bmp"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->ListFormat, ImageFormat::Bmp);
    EXPECT_EQ(p.Options->Output, "pictures");

    // After "--", the next argument is taken as the input even though it starts with a dash.
    p = Parse({"-o", "x.png", "--", "-odd.mnd"}); // a file whose name starts with a dash
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Input, "-odd.mnd");
    EXPECT_EQ(p.Options->Output, "x.png");

    // Without a number, --speed-test runs for 8.64 seconds; a decimal number such as 0.2 replaces
    // that.
    p = Parse({"--speed-test"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Command, RenderCommand::SpeedTest);
    EXPECT_DOUBLE_EQ(p.Options->SpeedTestSeconds, 8.64);
    p = Parse({"--speed-test", "0.2"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_DOUBLE_EQ(p.Options->SpeedTestSeconds, 0.2);

    // --help succeeds even though no -o is given, while "in.mnd" alone is a usage error.
    p = Parse({"in.mnd", "--help"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Command, RenderCommand::Help);
}

// Every line here must leave Options empty and set a non-empty Error. Threads must be a whole
// number: 3 passes, but 0, 100000 and "2x" do not. A duration in exponent form ("1e3") is refused,
// though a decimal passes.
TEST(RenderOptions, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"in.mnd"},                                    // no output
        {"in.mnd", "-o"},                              // -o without a name
        {"in.mnd", "-o", "out.jpg"},                   // unknown picture format
        {"in.mnd", "-o", "out"},                       // no extension
        {"in.mnd", "-o", "a.png", "-o", "b.png"},      // two outputs
        {"a.mnd", "b.mnd", "-o", "out.png"},           // two inputs
        {"--default", "in.mnd", "-o", "out.png"},      // input and --default
        {"in.mnd", "-o", "out.png", "--threads", "0"}, // threads out of range
        {"in.mnd", "-o", "out.png", "--threads", "2x"},
        {"in.mnd", "-o", "out.png", "--threads", "100000"},
        {"in.mnd", "-o", "out.png", "--threads"},
        {"in.mnd", "-o", "out.png", "--format", "png"}, // --format is for lists
        {"l.mnl", "-o", "dir", "--format", "jpg"},
        {"in.mnd", "-o", "out.png", "--colour"}, // unknown option
        {"--speed-test", "0"},                   // no positive duration
        {"--speed-test", "abc"},
        {"--speed-test", "1e3"},
        {"--speed-test", "2", "in.mnd", "-o", "x.png"}, // the test takes nothing else
    };
    for (const auto& arguments : cases) {
        const ParsedArguments p = Parse(arguments);
        std::string line;
        // The arguments are joined with spaces so that a failure shows which line was wrongly
        // accepted.
        for (const auto& a : arguments)
            line += a + " ";
        EXPECT_FALSE(p.Options) << line;
        EXPECT_FALSE(p.Error.empty()) << line;
    }
}

TEST(RenderOptions, SlicesSizesAndThumbnails) {
    // "3-7" gives First 3 and Last 7, and a single number ("12") gives First equal to Last. --size
    // is read as width x height.
    auto p = Parse({"l.mnl", "-o", "dir", "--records", "3-7", "--size", "640x480"});
    ASSERT_TRUE(p.Options) << p.Error;
    ASSERT_TRUE(p.Options->Records);
    EXPECT_EQ(p.Options->Records->First, 3u);
    EXPECT_EQ(p.Options->Records->Last, 7u);
    ASSERT_TRUE(p.Options->Size);
    EXPECT_EQ(p.Options->Size->Width, 640);
    EXPECT_EQ(p.Options->Size->Height, 480);

    p = Parse({"l.mnl", "-o", "dir", "--records", "12"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Records->First, 12u);
    EXPECT_EQ(p.Options->Records->Last, 12u);

    // 20000 is accepted as a side; 20001 is refused in the bad cases below.
    p = Parse({"--size", "20x20000", "--default", "-o", "d.bmp"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Size->Height, 20000);

    // A thumbnail is PNG whatever the output is called (file managers pass temporary names).
    p = Parse({"--thumbnail", "256", "in.mnd", "-o", "/tmp/thumb-XXXXXX"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->ThumbnailSide, 256);
    EXPECT_DOUBLE_EQ(p.Options->ThumbnailSeconds, 2.0);
    // --time-limit replaces the thumbnail's default of 2 seconds, and is allowed only together
    // with --thumbnail.
    p = Parse({"--thumbnail", "1024", "--time-limit", "0.5", "--default", "-o", "t.png"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_DOUBLE_EQ(p.Options->ThumbnailSeconds, 0.5);
}

// These cases establish the following rules. Records count from 1, first must not pass last, and
// signs and overflowing numbers are refused. Records apply only to lists. Each side of --size lies
// in 20..20000, and a thumbnail side in 20..1024. A thumbnail excludes --size, list inputs and
// --format. The time limit must be above 0, and 3601 is refused. The speed test takes no size.
TEST(RenderOptions, BadSlicesSizesAndThumbnails) {
    const std::vector<std::vector<std::string>> cases = {
        {"l.mnl", "-o", "d", "--records", "0-3"}, // records count from 1
        {"l.mnl", "-o", "d", "--records", "5-4"}, // first after last
        {"l.mnl", "-o", "d", "--records", "-3"},
        {"l.mnl", "-o", "d", "--records", "3-"},
        {"l.mnl", "-o", "d", "--records", "1-2-3"},
        {"l.mnl", "-o", "d", "--records", "a-b"},
        {"l.mnl", "-o", "d", "--records", "+1-2"},
        {"l.mnl", "-o", "d", "--records", "1-99999999999999999999999"},
        {"l.mnl", "-o", "d", "--records"},
        {"in.mnd", "-o", "o.png", "--records", "1-2"}, // not a list
        {"in.mnd", "-o", "o.png", "--size", "19x100"}, // beyond the intake's limits
        {"in.mnd", "-o", "o.png", "--size", "100x20001"},
        {"in.mnd", "-o", "o.png", "--size", "100"},
        {"in.mnd", "-o", "o.png", "--size", "x100"},
        {"in.mnd", "-o", "o.png", "--size", "+100x100"},
        {"in.mnd", "-o", "o.png", "--size", "100.5x100"},
        {"in.mnd", "-o", "o.png", "--size"},
        {"in.mnd", "-o", "o.png", "--thumbnail", "19"},
        {"in.mnd", "-o", "o.png", "--thumbnail", "1025"},
        {"in.mnd", "-o", "o.png", "--thumbnail", "big"},
        {"in.mnd", "-o", "o.png", "--thumbnail", "64", "--size", "64x64"},
        {"l.mnl", "-o", "d", "--thumbnail", "64"},
        {"in.mnd", "-o", "o.bmp", "--thumbnail", "64", "--format", "bmp"},
        {"in.mnd", "-o", "o.png", "--time-limit", "1"}, // only with --thumbnail
        {"in.mnd", "-o", "o.png", "--thumbnail", "64", "--time-limit", "0"},
        {"in.mnd", "-o", "o.png", "--thumbnail", "64", "--time-limit", "3601"},
        {"in.mnd", "-o", "o.png", "--thumbnail", "64", "--time-limit", "100000000000000"},
        {"--speed-test", "--size", "64x64"},
    };
    // The same check as for the usage errors: no options and a non-empty message.
    for (const auto& arguments : cases) {
        const ParsedArguments p = Parse(arguments);
        std::string line;
        for (const auto& a : arguments)
            line += a + " ";
        EXPECT_FALSE(p.Options) << line;
        EXPECT_FALSE(p.Error.empty()) << line;
    }
}

TEST(PictureSize, ParseAndFit) {
    // Only "x" or "X" separates the two numbers, and both numbers must be present.
    EXPECT_EQ(ParseImageSize("640x480")->Width, 640);
    EXPECT_EQ(ParseImageSize("640X480")->Height, 480);
    EXPECT_FALSE(ParseImageSize("640x"));
    EXPECT_FALSE(ParseImageSize("640*480"));

    struct Case {
        ImageSize picture;
        int side;
        ImageSize expected;
    };
    // FitIntoSquare scales so that the longer side equals the square's side, rounding the shorter
    // side to the nearest whole number and never letting it go below 20. For example, 640x480 into
    // 256 gives a scale of 0.4, so 480 becomes 192. For 64x48 into 20, 48 becomes 15 and is raised
    // to 20. Small pictures are enlarged too: 20x20 becomes 1024x1024.
    const std::vector<Case> cases = {
        {{256, 256}, 128, {128, 128}}, {{640, 480}, 256, {256, 192}},
        {{480, 640}, 256, {192, 256}}, {{20000, 20000}, 1024, {1024, 1024}},
        {{300, 200}, 100, {100, 67}},  // 66.67 rounds up
        {{20000, 20}, 256, {256, 20}}, // the short side keeps the intake's smallest
        {{64, 48}, 20, {20, 20}},      {{20, 20}, 1024, {1024, 1024}},
    };
    for (const Case& c : cases) {
        const ImageSize fitted = FitIntoSquare(c.picture, c.side);
        EXPECT_EQ(fitted.Width, c.expected.Width) << c.picture.Width << "x" << c.picture.Height;
        EXPECT_EQ(fitted.Height, c.expected.Height) << c.picture.Width << "x" << c.picture.Height;
    }
}

TEST(RenderOptions, HelpDocumentsNamingAndStatuses) {
    // The help text must show the list naming example, the speed test option and the exit
    // statuses.
    const std::string help = UsageText();
    EXPECT_NE(help.find("0001-Mand001.png"), std::string::npos);
    EXPECT_NE(help.find("--speed-test"), std::string::npos);
    EXPECT_NE(help.find("Exit statuses"), std::string::npos);
}

TEST(ProgressBar, BarText) {
    // The bar has 40 cells, each standing for 2.5 %, so 50 % fills 20 of them. The percentage is
    // right-aligned in three columns, and values above 100 are clamped to 100.
    EXPECT_EQ(ProgressBar::Bar(0), "[----------------------------------------]   0%");
    EXPECT_EQ(ProgressBar::Bar(50), "[####################--------------------]  50%");
    EXPECT_EQ(ProgressBar::Bar(100), "[########################################] 100%");
    EXPECT_EQ(ProgressBar::Bar(140), ProgressBar::Bar(100));
}

// Runs use on a bar that writes into a temporary file, then returns every byte written. ftell
// gives the byte count because the stream sits at its end. The rewind is needed before reading
// back, and resize trims the text if fewer bytes were read.
std::string Written(bool enabled, void (*use)(ProgressBar&)) {
    std::FILE* stream = std::tmpfile();
    ProgressBar bar(stream, enabled);
    use(bar);
    std::string text(static_cast<std::size_t>(std::ftell(stream)), '\0');
    std::rewind(stream);
    const std::size_t read = std::fread(text.data(), 1, text.size(), stream);
    std::fclose(stream);
    text.resize(read);
    return text;
}

// The 0 % bar appears once, although both Begin and Update(0, 200) come before it. Each redraw
// starts with a carriage return and the file name, so it writes over the same line. End adds the
// single newline. A disabled bar writes nothing at all.
TEST(ProgressBar, RedrawsOnlyWhenThePercentageChanges) {
    const auto use = [](ProgressBar& bar) {
        bar.Begin("a.png");
        bar.Update(0, 200);
        bar.Update(1, 200); // still 0 %
        bar.Update(100, 200);
        bar.Update(200, 200);
        bar.End();
        bar.End(); // a second end writes nothing
    };
    EXPECT_EQ(Written(true, use), "\ra.png " + ProgressBar::Bar(0) + "\ra.png " +
                                      ProgressBar::Bar(50) + "\ra.png " + ProgressBar::Bar(100) +
                                      "\n");
    EXPECT_EQ(Written(false, use), "");
}

} // namespace
