// The initialisation file: typed reads with their defaults, values rewritten in place, and
// everything else in the file kept through a round trip.
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

TEST(ParseProfileInteger, ReadsDecimalAndHexAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"150", 150},
        {"-20", -20},
        {"+7", 7},
        {" 42 ", 42},
        {"0x1F", 31},
        {"0XfF", 255},
        {"0xFFFFFFFF", -1},
        {"0", 0},
        {"007", 7},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"0x", std::nullopt},
        {"0x1G", std::nullopt},
        {"-0x10", std::nullopt},
        {"--1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"0x100000000", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseProfileInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(IniFile, TypedReadsFallBackToTheirDefaults) {
    const IniFile file = IniFile::FromText("[Options]\r\n"
                                           "Autohide=0\r\n"
                                           "Toolbox=5\r\n"
                                           "Statusbar=yes\r\n"
                                           "Starting Values = /tmp/a b.mnd \r\n"
                                           "[mainform]\r\n"
                                           "TOP=0x20\r\n"
                                           "Left=\r\n");
    EXPECT_FALSE(file.ReadBool("Options", "Autohide", true));
    EXPECT_TRUE(file.ReadBool("Options", "Toolbox", false));  // any value but 0 is true
    EXPECT_TRUE(file.ReadBool("Options", "Statusbar", true)); // not a number: the default
    EXPECT_FALSE(file.ReadBool("Options", "Statusbar", false));
    EXPECT_TRUE(file.ReadBool("Options", "Parameters", true)); // missing
    EXPECT_EQ(file.ReadText("Options", "Starting Values", "None"), "/tmp/a b.mnd");
    EXPECT_EQ(file.ReadText("Options", "Missing", "None"), "None");
    // Section and key names are matched whatever their case.
    EXPECT_EQ(file.ReadInteger("MainForm", "Top", 150), 32);
    EXPECT_EQ(file.ReadInteger("MainForm", "Left", 150), 150);
    EXPECT_EQ(file.ReadInteger("Nowhere", "Top", 7), 7);
}

TEST(IniFile, TextsAreCutTo255Characters) {
    const std::string longText(300, 'x');
    const IniFile file = IniFile::FromText("[Options]\nStarting Values=" + longText + "\n");
    EXPECT_EQ(file.ReadText("Options", "Starting Values", "None"), std::string(255, 'x'));
}

TEST(IniFile, WritesRewriteInPlaceAndKeepEverythingElse) {
    IniFile file = IniFile::FromText("; written by hand\n"
                                     "[MainForm]\n"
                                     "Status=1\n"
                                     "Colour=blue\n"
                                     "\n"
                                     "[Other]\n"
                                     "Key = value with = sign\n");
    file.WriteInteger("mainform", "STATUS", 3);  // rewritten under the file's own spelling
    file.WriteInteger("MainForm", "Top", -4);    // added at the end of its section
    file.WriteBool("Options", "Toolbox", false); // a new section at the end
    file.SetValue("Options", "Starting Values", "None");
    EXPECT_EQ(file.Text(), "; written by hand\n"
                           "[MainForm]\n"
                           "Status=3\n"
                           "Colour=blue\n"
                           "Top=-4\n"
                           "\n"
                           "[Other]\n"
                           "Key = value with = sign\n"
                           "\n"
                           "[Options]\n"
                           "Toolbox=0\n"
                           "Starting Values=None\n");
    EXPECT_EQ(file.Value("Other", "Key"), "value with = sign");
    // The text reads back as the same file.
    EXPECT_EQ(IniFile::FromText(file.Text()).Text(), file.Text());
}

// A settings file linked from a dotfiles folder is saved into that folder; the link stays.
TEST(IniFile, SavingALinkedFileWritesItsTarget) {
    namespace fs = std::filesystem;
    const fs::path directory =
        fs::temp_directory_path() / ("quintara-ini-link-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory / "dotfiles");
    fs::create_directories(directory / "config");
    IniFile file = IniFile::FromText("; mine\n[MainForm]\nStatus=1\n");
    ASSERT_TRUE(file.Save(directory / "dotfiles" / "quintara.ini"));
    fs::create_symlink("../dotfiles/quintara.ini", directory / "config" / "quintara.ini");

    file.WriteInteger("MainForm", "Status", 3);
    const FileWriteResult saved = file.Save(directory / "config" / "quintara.ini");
    EXPECT_TRUE(saved.Written()) << saved.Error;
    EXPECT_TRUE(fs::is_symlink(directory / "config" / "quintara.ini"));
    EXPECT_EQ(IniFile::Load(directory / "dotfiles" / "quintara.ini").Text(),
              "; mine\n[MainForm]\nStatus=3\n");
    fs::remove_all(directory);
}

TEST(IniFile, EmptyFileGetsItsFirstSection) {
    IniFile file;
    file.WriteInteger("Toolbox", "Left", 50);
    EXPECT_EQ(file.Text(), "[Toolbox]\nLeft=50\n");
}

TEST(IniFile, SavesAndLoadsThroughTheFileSystem) {
    const auto directory =
        std::filesystem::temp_directory_path() /
        ("quintara-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(directory);
    const auto path = directory / "quintara.ini";
    std::filesystem::remove(path);

    EXPECT_EQ(IniFile::Load(path).Text(), ""); // missing: empty
    IniFile file;
    file.WriteInteger("MainForm", "Status", 1);
    ASSERT_TRUE(file.Save(path));
    EXPECT_EQ(IniFile::Load(path).ReadInteger("MainForm", "Status", 0), 1);

    // A write that cannot happen fails and leaves nothing behind.
    EXPECT_FALSE(file.Save(directory / "no-such-directory" / "quintara.ini"));
    std::filesystem::remove_all(directory);
}

} // namespace
