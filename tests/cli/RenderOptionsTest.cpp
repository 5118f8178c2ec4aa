// quintara-render's command line, picture names and pixel conversion, called in-process.
#include "cli/RenderOptions.h"
#include "cli/ImageExport.h"
#include "cli/OutputNaming.h"
#include "cli/ProgressBar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

ParsedArguments Parse(std::vector<std::string> arguments) {
    return ParseRenderArguments(arguments);
}

TEST(OutputNaming, ListEntryNames) {
    struct Case {
        std::size_t number;
        std::string name;
        ImageFormat format;
        std::string expected;
    };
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
    for (const Case& c : cases)
        EXPECT_EQ(ListEntryFileName(c.number, c.name, c.format), c.expected) << c.name;
}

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

TEST(RenderOptions, ValidCommandLines) {
    auto p = Parse({"in.mnd", "-o", "out.png"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Command, RenderCommand::Render);
    EXPECT_EQ(p.Options->Input, "in.mnd");
    EXPECT_EQ(p.Options->Output, "out.png");
    EXPECT_EQ(p.Options->Threads, 0);
    EXPECT_FALSE(p.Options->Quiet);

    p = Parse({"--threads", "3", "--quiet", "-o", "x.BMP", "in.mnd"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Threads, 3);
    EXPECT_TRUE(p.Options->Quiet);
    EXPECT_EQ(p.Options->Input, "in.mnd");

    p = Parse({"--default", "-o", "d.png"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Command, RenderCommand::RenderDefault);

    p = Parse({"list.MNL", "-o", "pictures", "--format", "bmp"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->ListFormat, ImageFormat::Bmp);
    EXPECT_EQ(p.Options->Output, "pictures");

    p = Parse({"-o", "x.png", "--", "-odd.mnd"}); // a file whose name starts with a dash
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Input, "-odd.mnd");
    EXPECT_EQ(p.Options->Output, "x.png");

    p = Parse({"--speed-test"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Command, RenderCommand::SpeedTest);
    EXPECT_DOUBLE_EQ(p.Options->SpeedTestSeconds, 8.64);
    p = Parse({"--speed-test", "0.2"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_DOUBLE_EQ(p.Options->SpeedTestSeconds, 0.2);

    p = Parse({"in.mnd", "--help"});
    ASSERT_TRUE(p.Options) << p.Error;
    EXPECT_EQ(p.Options->Command, RenderCommand::Help);
}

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
        for (const auto& a : arguments)
            line += a + " ";
        EXPECT_FALSE(p.Options) << line;
        EXPECT_FALSE(p.Error.empty()) << line;
    }
}

TEST(RenderOptions, HelpDocumentsNamingAndStatuses) {
    const std::string help = UsageText();
    EXPECT_NE(help.find("0001-Mand001.png"), std::string::npos);
    EXPECT_NE(help.find("--speed-test"), std::string::npos);
    EXPECT_NE(help.find("Exit statuses"), std::string::npos);
}

TEST(ProgressBar, BarText) {
    EXPECT_EQ(ProgressBar::Bar(0), "[----------------------------------------]   0%");
    EXPECT_EQ(ProgressBar::Bar(50), "[####################--------------------]  50%");
    EXPECT_EQ(ProgressBar::Bar(100), "[########################################] 100%");
    EXPECT_EQ(ProgressBar::Bar(140), ProgressBar::Bar(100));
}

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

// Red sits in the low byte of a stored colour and comes first in an RGB888 line.
TEST(ImageExport, ConvertsEveryPixelExactly) {
    ImageBuffer image;
    ASSERT_TRUE(image.Resize(3, 2));
    image.Set(0, 0, MakeColor(0x12, 0x34, 0x56));
    image.Set(1, 0, MakeColor(0xFF, 0x00, 0x00));
    image.Set(2, 1, MakeColor(0x00, 0x00, 0xFE));
    const QImage converted = ImageFromBuffer(image);
    ASSERT_EQ(converted.format(), QImage::Format_RGB888);
    ASSERT_EQ(converted.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Color c = image.Get(x, y);
            EXPECT_EQ(converted.pixel(x, y), qRgb(RedOf(c), GreenOf(c), BlueOf(c)))
                << x << "," << y;
        }
}

} // namespace
