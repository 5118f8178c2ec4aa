// The initialisation file: typed reads with their defaults, values rewritten in place, and
// everything else in the file kept through a round trip.
#include "core/settings/IniFile.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <sys/stat.h>

namespace {

// Each row pairs a text with the value ParseProfileInteger must give, or nullopt where it must
// refuse. Blanks around the number are allowed, but a blank inside it, a fraction, trailing
// letters, a doubled sign or a sign before "0x" are not. Hex is taken as 32 bits, so "0xFFFFFFFF"
// gives -1 while "0x100000000", which needs 33 bits, is refused. Decimal 2147483648 is one past
// the int range and is refused. Its negative fits, and is written as -2147483647 - 1 because the
// literal 2147483648 is not an int.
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
    // Streaming the text in quotes into the failure message names the failing row, and shows
    // blanks such as those in " 42 ".
    for (const Case& c : cases)
        EXPECT_EQ(ParseProfileInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(IniFile, TypedReadsFallBackToTheirDefaults) {
    // The text has CR LF line ends, blanks around both a key and its value, a hex value and an
    // empty value, so the reads below cover trimming and empty entries as well as plain ones.
    const IniFile file = IniFile::FromText("[Options]\r\n"
                                           "Autohide=0\r\n"
                                           "Toolbox=5\r\n"
                                           "Statusbar=yes\r\n"
                                           "Starting Values = /tmp/a b.mnd \r\n"
                                           "[mainform]\r\n"
                                           "TOP=0x20\r\n"
                                           "Left=\r\n");
    // ReadBool reads the value as an integer, so 0 gives false even though the default is true.
    EXPECT_FALSE(file.ReadBool("Options", "Autohide", true));
    EXPECT_TRUE(file.ReadBool("Options", "Toolbox", false));  // any value but 0 is true
    EXPECT_TRUE(file.ReadBool("Options", "Statusbar", true)); // not a number: the default
    // Reading "yes" with each default and getting that default back shows the result comes from
    // the default, not from the text.
    EXPECT_FALSE(file.ReadBool("Options", "Statusbar", false));
    EXPECT_TRUE(file.ReadBool("Options", "Parameters", true)); // missing
    // The blanks around the key and the value are trimmed, but the blank inside the path stays.
    EXPECT_EQ(file.ReadText("Options", "Starting Values", "None"), "/tmp/a b.mnd");
    EXPECT_EQ(file.ReadText("Options", "Missing", "None"), "None");
    // Section and key names are matched whatever their case.
    EXPECT_EQ(file.ReadInteger("MainForm", "Top", 150), 32);
    // An empty value counts as absent and gives the default, even though the key is present.
    EXPECT_EQ(file.ReadInteger("MainForm", "Left", 150), 150);
    // A section that does not exist gives the default, as a missing key does.
    EXPECT_EQ(file.ReadInteger("Nowhere", "Top", 7), 7);
}

TEST(IniFile, TextsAreCutTo255Characters) {
    // The stored value is 300 characters long, so the read must drop the last 45 and keep the
    // first 255.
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
    // The existing line keeps its "Status" spelling and its place; only the value after "="
    // changes.
    file.WriteInteger("mainform", "STATUS", 3);  // rewritten under the file's own spelling
    file.WriteInteger("MainForm", "Top", -4);    // added at the end of its section
    file.WriteBool("Options", "Toolbox", false); // a new section at the end
    file.SetValue("Options", "Starting Values", "None");
    // The new Top line goes before the blank line that closes [MainForm], not after it. The new
    // section is set off by one blank line. The comment line and the spaces around "=" in [Other]
    // are kept as they were.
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
    // Only the first "=" splits the key from the value, so the second one stays in the value, and
    // the blanks around the value are trimmed.
    EXPECT_EQ(file.Value("Other", "Key"), "value with = sign");
    // The text reads back as the same file.
    EXPECT_EQ(IniFile::FromText(file.Text()).Text(), file.Text());
}

// A settings file linked from a dotfiles folder is saved into that folder; the link stays.
TEST(IniFile, SavingALinkedFileWritesItsTarget) {
    namespace fs = std::filesystem;
    // The process id keeps this folder apart from one used by another run of the tests at the same
    // time.
    const fs::path directory =
        fs::temp_directory_path() / ("quintara-ini-link-" + std::to_string(::getpid()));
    // remove_all first clears anything an earlier run left behind, so the link and the files are
    // created fresh.
    fs::remove_all(directory);
    fs::create_directories(directory / "dotfiles");
    fs::create_directories(directory / "config");
    IniFile file = IniFile::FromText("; mine\n[MainForm]\nStatus=1\n");
    // The first save writes a regular file straight into the dotfiles folder; only afterwards does
    // the link in config come to point at it.
    ASSERT_TRUE(file.Save(directory / "dotfiles" / "quintara.ini"));
    // The target is relative, so it is resolved from the link's own folder (config) and names
    // dotfiles/quintara.ini.
    fs::create_symlink("../dotfiles/quintara.ini", directory / "config" / "quintara.ini");

    file.WriteInteger("MainForm", "Status", 3);
    // Saving by the link's path must write into the file the link names. Putting a new regular
    // file in the link's place would fail the is_symlink check below.
    const FileWriteResult saved = file.Save(directory / "config" / "quintara.ini");
    EXPECT_TRUE(saved.Written()) << saved.Error;
    EXPECT_TRUE(fs::is_symlink(directory / "config" / "quintara.ini"));
    // Loading the target by its own path shows that the rewritten Status reached the real file.
    EXPECT_EQ(IniFile::Load(directory / "dotfiles" / "quintara.ini").Text(),
              "; mine\n[MainForm]\nStatus=3\n");
    fs::remove_all(directory);
}

TEST(IniFile, EmptyFileGetsItsFirstSection) {
    // A default-constructed IniFile holds no text. The first write creates the section header with
    // no blank line before it, unlike a section added after others.
    IniFile file;
    file.WriteInteger("Toolbox", "Left", 50);
    EXPECT_EQ(file.Text(), "[Toolbox]\nLeft=50\n");
}

TEST(IniFile, SavesAndLoadsThroughTheFileSystem) {
    // The random seed of the test run gives the folder a name that differs between runs.
    const auto directory =
        std::filesystem::temp_directory_path() /
        ("quintara-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(directory);
    const auto path = directory / "quintara.ini";
    // The file is removed first, so the Load below meets a missing file.
    std::filesystem::remove(path);

    EXPECT_EQ(IniFile::Load(path).Text(), ""); // missing: empty
    IniFile file;
    file.WriteInteger("MainForm", "Status", 1);
    ASSERT_TRUE(file.Save(path));
    EXPECT_EQ(IniFile::Load(path).ReadInteger("MainForm", "Status", 0), 1);

    // A write that cannot happen fails and leaves nothing behind.
    EXPECT_FALSE(file.Save(directory / "no-such-directory" / "quintara.ini"));
    // Only the folder created above is removed; the failed save must have made nothing that needs
    // cleaning.
    std::filesystem::remove_all(directory);
}

TEST(IniFile, AByteOrderMarkAndCrLfLineEndsStayAsTheyWere) {
    // The text starts with the byte order mark, uses CR LF line ends, and ends its section with a
    // comment line.
    const std::string text = "\xEF\xBB\xBF[MainForm]\r\nStatus=1\r\n; mine\r\n";
    IniFile file = IniFile::FromText(text);
    // The mark hides no header: the section is found, not added a second time.
    EXPECT_EQ(file.ReadInteger("MainForm", "Status", 0), 1);
    // Only reading leaves the text exactly as it was, mark and line ends included.
    EXPECT_EQ(file.Text(), text);
    file.WriteInteger("MainForm", "Status", 3);
    file.WriteInteger("MainForm", "Top", 5);
    // The added key takes the CR LF ends of the lines around it and goes after the comment, at the
    // end of the section.
    EXPECT_EQ(file.Text(), "\xEF\xBB\xBF[MainForm]\r\nStatus=3\r\n; mine\r\nTop=5\r\n");
    EXPECT_EQ(IniFile::FromText(file.Text()).Text(), file.Text());
    // Without either, the file stays without.
    EXPECT_EQ(IniFile::FromText("[A]\nB=1\n").Text(), "[A]\nB=1\n");
}

// Each test gets a fresh folder. TearDown removes it even after a failed check, so the pipe, links
// and locked file do not outlive the test.
class IniFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("quintara-ini-unreadable-" + std::to_string(::getpid()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }
    std::filesystem::path directory;
};

// A file that exists but cannot be read loads empty and says why, so that it is not written
// over; none of them makes the reader wait or fill the memory.
TEST_F(IniFileOnDisk, AFileThatCannotBeReadSaysWhy) {
    namespace fs = std::filesystem;
    // A named pipe blocks a reader until a writer opens it. The row below expects Load to report
    // it instead of waiting.
    ASSERT_EQ(::mkfifo((directory / "fifo.ini").c_str(), 0600), 0);
    // /dev/zero never ends, so reading it to the end would not finish. It must be refused as not a
    // regular file.
    fs::create_symlink("/dev/zero", directory / "zero.ini");
    // This link is expected to fail on reading with an input/output error, which is how the error
    // text of a failed read is checked.
    fs::create_symlink("/proc/self/mem", directory / "failing.ini");
    // The file is one byte over IniFile::SizeLimit. The message expected below names the limit as
    // 1048576 bytes.
    std::ofstream(directory / "huge.ini") << std::string(IniFile::SizeLimit + 1, ';');
    const std::pair<const char*, const char*> cases[] = {
        {"missing.ini", ""},
        {"fifo.ini", "it is not a regular file"},
        {"zero.ini", "it is not a regular file"},
        {"failing.ini", "Input/output error"},
        {"huge.ini", "it is larger than 1048576 bytes"},
    };
    // Each case must load with empty text. Only the missing file has an empty ReadError, so a
    // missing file counts as no error.
    for (const auto& [name, error] : cases) {
        const IniFile file = IniFile::Load(directory / name);
        EXPECT_EQ(file.ReadError(), error) << name;
        EXPECT_EQ(file.Text(), "") << name;
    }

    std::ofstream(directory / "locked.ini") << "[MainForm]\nStatus=3\n";
    // The file loses every permission bit while the folder gets them all, so only the file's own
    // mode refuses the read.
    fs::permissions(directory / "locked.ini", fs::perms::none);
    fs::permissions(directory, fs::perms::all);
    // A process with root rights reads past permission bits, so the load runs as an ordinary user
    // for "Permission denied" to appear.
    EXPECT_EQ(ordinary_user::TextAsOrdinaryUser([&] { return IniFile::Load(directory / "locked.ini").ReadError(); }),
              "Permission denied");
}

} // namespace
