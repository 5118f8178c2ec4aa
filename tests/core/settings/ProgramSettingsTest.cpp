// The settings table: defaults, the Status rules, what is written at the end of a run, where
// the file lives, and restored windows kept on a screen.
#include "core/settings/ProgramSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

TEST(ProgramSettings, EmptyFileGivesTheTableDefaults) {
    // A default-constructed IniFile holds no keys, so every field shows its default from the
    // settings table.
    const ProgramSettings s = ReadProgramSettings(IniFile());
    EXPECT_EQ(s.Status, 1);
    EXPECT_EQ(s.MainTop, 150);
    EXPECT_EQ(s.MainLeft, 150);
    EXPECT_EQ(s.MainWidth, 300);
    EXPECT_EQ(s.MainHeight, 300);
    // All four Options booleans default to true.
    EXPECT_TRUE(s.AutoHide && s.Parameters && s.Toolbox && s.StatusBar);
    EXPECT_EQ(s.StartingValues, "None");
    EXPECT_EQ(s.ParametersTop, 200);
    EXPECT_EQ(s.ParametersLeft, 300);
    EXPECT_EQ(s.ToolboxTop, 200);
    EXPECT_EQ(s.ToolboxLeft, 50);
}

// The table shows the Status rules. Only 3 maximizes and only 1 makes the window normal. Placement
// is applied for every status below 3, 0 and negative ones included, and for none at 3 or above.
TEST(ProgramSettings, StatusDecidesStateAndPlacement) {
    struct Case {
        int status;
        bool maximizes, makesNormal, appliesPlacement;
    };
    const Case cases[] = {
        {3, true, false, false},   {1, false, true, true},   {2, false, false, true},
        {0, false, false, true},   {-5, false, false, true}, {4, false, false, false},
        {99, false, false, false},
    };
    for (const Case& c : cases) {
        // A default-constructed ProgramSettings with only Status set. The other fields keep their
        // defaults, so each row varies Status alone.
        ProgramSettings s;
        s.Status = c.status;
        // The status in the failure message names the failing row.
        EXPECT_EQ(s.Maximizes(), c.maximizes) << c.status;
        EXPECT_EQ(s.MakesNormal(), c.makesNormal) << c.status;
        EXPECT_EQ(s.AppliesPlacement(), c.appliesPlacement) << c.status;
    }
}

TEST(ProgramSettings, DamagedValuesTakeTheirDefaultsOneByOne) {
    // Each value is damaged in its own way, so every field falls back or is read by itself, not
    // the whole section.
    const ProgramSettings s = ReadProgramSettings(IniFile::FromText("[MainForm]\n"
                                                                    "Status=maximized\n"
                                                                    "Top=0x40\n"
                                                                    "Left=12.5\n"
                                                                    "[Options]\n"
                                                                    "Parameters=0\n"
                                                                    "Toolbox=\n"
                                                                    "[Toolbox]\n"
                                                                    "Left=-30\n"));
    // "maximized" is not a number, so Status takes its default 1 rather than the 3 the word might
    // suggest.
    EXPECT_EQ(s.Status, 1);
    // "0x40" is read as hex, 64. "12.5" is refused, so MainLeft keeps the default 150.
    EXPECT_EQ(s.MainTop, 64);
    EXPECT_EQ(s.MainLeft, 150);
    EXPECT_FALSE(s.Parameters);
    // The empty Toolbox value counts as missing and gives the default true.
    EXPECT_TRUE(s.Toolbox);
    // A negative position is kept as it is. Toolbox Top, absent from its section, takes its
    // default 200.
    EXPECT_EQ(s.ToolboxLeft, -30);
    EXPECT_EQ(s.ToolboxTop, 200);
}

TEST(ProgramSettings, RoundTripKeepsStartingValuesAndUnknownKeys) {
    // The file holds keys the settings do not use (Theme, and the whole Plugins section), which
    // writing must leave in place.
    IniFile file = IniFile::FromText("[Options]\nStarting Values=/home/u/a.mnd\nTheme=dark\n"
                                     "[Plugins]\nZoom=2\n");
    ProgramSettings s;
    s.Status = 1;
    s.MainTop = 10;
    s.MainLeft = 20;
    s.MainWidth = 640;
    s.MainHeight = 480;
    s.AutoHide = false;
    s.Parameters = false;
    s.Toolbox = true;
    s.StatusBar = false;
    // WriteProgramSettings does not write StartingValues. The text set here must not reach the
    // file, so the value read back is the one the file already held.
    s.StartingValues = "ignored: only the dialog writes it";
    s.ParametersTop = 5;
    s.ParametersLeft = 6;
    s.ToolboxTop = 7;
    s.ToolboxLeft = 8;
    WriteProgramSettings(file, s);

    // The settings are read back from the written text, not from the IniFile object in memory.
    const IniFile reread = IniFile::FromText(file.Text());
    ProgramSettings expected = s;
    expected.StartingValues = "/home/u/a.mnd";
    const ProgramSettings back = ReadProgramSettings(reread);
    EXPECT_EQ(back.MainTop, expected.MainTop);
    EXPECT_EQ(back.MainLeft, expected.MainLeft);
    EXPECT_EQ(back.MainWidth, expected.MainWidth);
    EXPECT_EQ(back.MainHeight, expected.MainHeight);
    EXPECT_EQ(back.AutoHide, expected.AutoHide);
    EXPECT_EQ(back.Parameters, expected.Parameters);
    EXPECT_EQ(back.Toolbox, expected.Toolbox);
    EXPECT_EQ(back.StatusBar, expected.StatusBar);
    EXPECT_EQ(back.StartingValues, expected.StartingValues);
    EXPECT_EQ(back.ParametersTop, 5);
    EXPECT_EQ(back.ParametersLeft, 6);
    EXPECT_EQ(back.ToolboxTop, 7);
    EXPECT_EQ(back.ToolboxLeft, 8);
    // Keys unknown to the settings survive the write unchanged.
    EXPECT_EQ(reread.Value("Options", "Theme"), "dark");
    EXPECT_EQ(reread.Value("Plugins", "Zoom"), "2");
    EXPECT_EQ(reread.Value("Options", "Autohide"), "0"); // booleans as 0 and 1
    EXPECT_EQ(reread.Value("Options", "Toolbox"), "1");

    // WriteStartingValues is the only way the starting values change in the file, and the next
    // read sees the new value.
    WriteStartingValues(file, "None");
    EXPECT_EQ(ReadProgramSettings(file).StartingValues, "None");
}

TEST(ProgramSettings, DeepZoomIsOnUnlessTheFileTurnsItOff) {
    // An empty file and a value that is not a number both give true. Only a value of 0 turns Deep
    // Zoom off.
    EXPECT_TRUE(ReadProgramSettings(IniFile::FromText("")).DeepZoom);
    EXPECT_TRUE(ReadProgramSettings(IniFile::FromText("[Options]\nDeep Zoom=maybe\n")).DeepZoom);
    EXPECT_FALSE(ReadProgramSettings(IniFile::FromText("[Options]\nDeep Zoom=0\n")).DeepZoom);

    // Each value is written as 0 or 1 and read back unchanged from the written text.
    for (const bool on : {false, true}) {
        IniFile file = IniFile::FromText("");
        ProgramSettings s;
        s.DeepZoom = on;
        WriteProgramSettings(file, s);
        EXPECT_EQ(file.Value("Options", "Deep Zoom"), on ? "1" : "0");
        EXPECT_EQ(ReadProgramSettings(IniFile::FromText(file.Text())).DeepZoom, on);
    }
}

TEST(ProgramSettings, MaximizedWritesNoPlacement) {
    // The file holds a placement from an earlier close, which a maximized run must not overwrite.
    IniFile file = IniFile::FromText("[MainForm]\nTop=1\nLeft=2\nWidth=3\nHeight=4\n");
    ProgramSettings s;
    s.Status = 3;
    // Status 3 maximizes, so MainTop's 500 is not written and Top stays 1 in the file.
    s.MainTop = 500;
    WriteProgramSettings(file, s);
    const ProgramSettings back = ReadProgramSettings(file);
    // Status itself is still written, so the next start maximizes again.
    EXPECT_EQ(back.Status, 3);
    EXPECT_EQ(back.MainTop, 1); // the placement of an earlier close stays
    EXPECT_EQ(back.MainHeight, 4);
}

TEST(SettingsDirectory, ProgramDirectoryOnlyForAPortableCopyElseXdg) {
    // The arguments are the program's folder, whether it holds portable settings, the XDG config
    // home and the home folder. A portable copy uses its own folder as it is.
    EXPECT_EQ(SettingsDirectory("/opt/q", true, "/x", "/home/u"), "/opt/q");
    // Otherwise an absolute config home gets "quintara" appended. A null, empty or relative one
    // falls back to the home folder's .config.
    EXPECT_EQ(SettingsDirectory("/opt/q", false, "/x/config", "/home/u"), "/x/config/quintara");
    EXPECT_EQ(SettingsDirectory("/opt/q", false, nullptr, "/home/u"), "/home/u/.config/quintara");
    EXPECT_EQ(SettingsDirectory("/opt/q", false, "", "/home/u"), "/home/u/.config/quintara");
    EXPECT_EQ(SettingsDirectory("/opt/q", false, "relative", "/home/u"),
              "/home/u/.config/quintara");
}

// An installed program's directory is writable for root, yet only a settings file already
// standing there makes the program keep its settings beside itself.
TEST(SettingsDirectory, PortableOnlyWhereASettingsFileStands) {
    // The process id keeps this folder apart from one used by another run at the same time.
    const auto directory = std::filesystem::temp_directory_path() /
                           ("quintara-portable-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // The folder is writable for the test, but writability alone does not make a copy portable.
    EXPECT_FALSE(HoldsPortableSettings(directory)); // writable, but no settings file
    EXPECT_EQ(SettingsDirectory(directory, HoldsPortableSettings(directory), "/x", "/home/u"),
              "/x/quintara");
    // A folder that does not exist holds no settings.
    EXPECT_FALSE(HoldsPortableSettings(directory / "missing"));

    // A folder under the settings file's name does not count as a settings file.
    std::filesystem::create_directory(directory / SettingsFileName);
    EXPECT_FALSE(HoldsPortableSettings(directory)); // a directory is no settings file
    std::filesystem::remove(directory / SettingsFileName);

    std::ofstream(directory / SettingsFileName) << "[Options]\n";
    EXPECT_TRUE(HoldsPortableSettings(directory));
    EXPECT_EQ(SettingsDirectory(directory, HoldsPortableSettings(directory), "/x", "/home/u"),
              directory);
    // A portable copy on a read-only medium is still portable: its settings are read there.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_exec);
    EXPECT_TRUE(HoldsPortableSettings(directory));
    // Write rights come back so the file and the folder can be removed.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
    std::filesystem::remove(directory / SettingsFileName);

    // The link names a file that does not exist. That it still counts shows the link itself is
    // what is checked, not the file it names.
    std::filesystem::create_symlink("elsewhere.ini", directory / SettingsFileName);
    EXPECT_TRUE(HoldsPortableSettings(directory)); // a link placed there on purpose
    std::filesystem::remove_all(directory);
}

TEST(PlaceOnScreens, KeepsReachableWindowsAndBringsBackLostOnes) {
    // Two screens side by side. The first is 1600 x 1000 at the origin; the second is 1280 x 1024
    // and starts at x = 1600.
    const std::vector<ScreenRect> screens{{0, 0, 1600, 1000}, {1600, 0, 1280, 1024}};
    // The fallback supplies only a place. Its width and height are zero, and the stored width is
    // kept, as the check in the loop shows.
    const ScreenRect fallback{50, 200, 0, 0};
    struct Case {
        ScreenRect stored;
        int left, top;
    };
    // A stored place is kept while enough of the window's caption lies on some screen; otherwise
    // the fallback is used. In the -80 case a 107-wide window ends at x = 27, which leaves too
    // little to grab.
    const Case cases[] = {
        {{100, 100, 107, 182}, 100, 100},    // on the first screen
        {{2000, 500, 107, 182}, 2000, 500},  // on the second
        {{1580, 10, 107, 182}, 1580, 10},    // across both
        {{1570, 10, 107, 182}, 1570, 10},    // its edge still on the second
        {{-80, 10, 107, 182}, 50, 200},      // 27 pixels of the caption: too few to grab
        {{30000, 30000, 107, 182}, 50, 200}, // far off: the default place
        {{-500, 100, 107, 182}, 50, 200},    // off to the left
        {{100, -10, 107, 182}, 50, 200},     // caption above the screen
        {{100, 990, 107, 182}, 50, 200},     // only 10 pixels of the caption below
    };
    for (const Case& c : cases) {
        const ScreenRect placed = PlaceOnScreens(c.stored, fallback, screens);
        EXPECT_EQ(placed.Left, c.left) << c.stored.Left << ',' << c.stored.Top;
        EXPECT_EQ(placed.Top, c.top) << c.stored.Left << ',' << c.stored.Top;
        EXPECT_EQ(placed.Width, c.stored.Width);
    }
    // A default place off a small screen is pulled into it.
    const ScreenRect small =
        PlaceOnScreens({5000, 5000, 300, 300}, {400, 150, 0, 0}, {{0, 0, 320, 240}});
    // The fallback at 400 puts a 300-wide window past the 320-wide screen, so Left becomes 320 -
    // 300 = 20. The window is taller than the 240-high screen, so its top goes to 0.
    EXPECT_EQ(small.Left, 20);
    EXPECT_EQ(small.Top, 0);
    // Without screens (nothing known) nothing is moved.
    EXPECT_EQ(PlaceOnScreens({5000, 5000, 3, 3}, fallback, {}).Left, 5000);
}

} // namespace
