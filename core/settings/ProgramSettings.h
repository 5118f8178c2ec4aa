// What the program keeps in "quintara.ini" between runs: the main window's state and place,
// the options and View check marks, the floating windows' places and the starting fractal.
#pragma once

#include "core/settings/IniFile.h"

#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* SettingsFileName = "quintara.ini";
inline constexpr const char* NoStartingValues = "None";

struct ProgramSettings {
    // "MainForm": Status 3 is maximized, 1 normal; other values leave the state alone.
    int Status = 1;
    int MainTop = 150;
    int MainLeft = 150;
    int MainWidth = 300;
    int MainHeight = 300;
    // "Options": the check marks.
    bool AutoHide = true;
    bool DeepZoom = true; // views too deep for the double grid drawn on the deep path
    bool Parameters = true;
    bool Toolbox = true;
    bool StatusBar = true;
    std::string StartingValues = NoStartingValues; // a fractal file's path, or "None"
    // "Parameters" and "Toolbox": the floating windows' top-left corners.
    int ParametersTop = 200;
    int ParametersLeft = 300;
    int ToolboxTop = 200;
    int ToolboxLeft = 50;

    // Status 3 maximizes the main window, 1 makes it normal.
    bool Maximizes() const { return Status == 3; }
    bool MakesNormal() const { return Status == 1; }
    // The stored place and size are applied for every Status below 3.
    bool AppliesPlacement() const { return Status < 3; }
};

// Every key of the table, each read on its own: what is missing or unreadable takes its
// default.
ProgramSettings ReadProgramSettings(const IniFile& file);
// Writes what the program writes at its end: Status, the main window's place only with
// Status 1, the four check marks and both floating windows' places. "Starting Values" is left
// alone; only the Starting Values dialog writes it (WriteStartingValues).
void WriteProgramSettings(IniFile& file, const ProgramSettings& settings);
void WriteStartingValues(IniFile& file, const std::string& value);

// Where the settings file lives: in the program's directory when a settings file already
// stands there (a portable copy), otherwise in $XDG_CONFIG_HOME/quintara (or ~/.config/quintara
// when XDG_CONFIG_HOME is unset or not absolute). An installed program thus never writes beside
// itself, in a directory the package owns. xdgConfigHome and home may be null.
std::filesystem::path SettingsDirectory(const std::filesystem::path& programDirectory,
                                        bool portableSettingsPresent, const char* xdgConfigHome,
                                        const char* home);
// Whether the directory holds a settings file of its own (anything but a directory under that
// name; a file that cannot be read still marks the copy as portable).
bool HoldsPortableSettings(const std::filesystem::path& programDirectory);

// A window's rectangle in screen pixels.
struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Where a window restored from the settings should go so that it can be seen and grabbed:
// the stored place when a grabbable part of its top edge lies on one of the screens, else the
// fallback place (the default), else the fallback pulled into the first screen. With no
// screens at all the stored place is kept.
ScreenRect PlaceOnScreens(const ScreenRect& stored, const ScreenRect& fallback,
                          const std::vector<ScreenRect>& screens);
