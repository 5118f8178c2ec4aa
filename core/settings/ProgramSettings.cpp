// Reading and writing the settings table, where the file lives, and keeping restored windows
// on a screen.
#include "core/settings/ProgramSettings.h"

#include <algorithm>

namespace {

// The two section names below carry a Section suffix because "Parameters" and "Toolbox" are also
// key names inside the Options section.
constexpr const char* MainForm = "MainForm";
constexpr const char* Options = "Options";
constexpr const char* ParametersSection = "Parameters";
constexpr const char* ToolboxSection = "Toolbox";

// A window counts as reachable when this much of its top edge (where the caption is) lies on a
// screen.
constexpr int GrabWidth = 40;
constexpr int GrabHeight = 16;

// The overlaps are computed in long so that Left + Width cannot overflow int for far-off stored
// places. Example: a window at Left -100, Top 10, Width 300 on a screen at 0,0,1920,1080 overlaps
// it horizontally from 0 to 200 (200 >= 40) and vertically from 10 to 26 (16 >= 16), so it is
// reachable.
bool Reachable(const ScreenRect& window, const std::vector<ScreenRect>& screens) {
    // A window smaller than the grab strip only needs its own width and height on a screen.
    const int width = std::min(window.Width, GrabWidth);
    const int height = std::min(window.Height, GrabHeight);
    return std::ranges::any_of(screens, [&](const ScreenRect& screen) {
        // The grab strip may lie anywhere along the top edge: it is enough that the overlap of
        // the top edge with the screen is wide and high enough.
        const long left = std::max<long>(window.Left, screen.Left);
        const long right = std::min<long>(static_cast<long>(window.Left) + window.Width,
                                          static_cast<long>(screen.Left) + screen.Width);
        const long top = std::max<long>(window.Top, screen.Top);
        const long bottom = std::min<long>(static_cast<long>(window.Top) + height,
                                           static_cast<long>(screen.Top) + screen.Height);
        return right - left >= width && bottom - top >= height && window.Top >= screen.Top;
    });
}

} // namespace

// Each read passes the field's member-initializer default as its fallback.
ProgramSettings ReadProgramSettings(const IniFile& file) {
    ProgramSettings s;
    s.Status = file.ReadInteger(MainForm, "Status", s.Status);
    s.MainTop = file.ReadInteger(MainForm, "Top", s.MainTop);
    s.MainLeft = file.ReadInteger(MainForm, "Left", s.MainLeft);
    s.MainWidth = file.ReadInteger(MainForm, "Width", s.MainWidth);
    s.MainHeight = file.ReadInteger(MainForm, "Height", s.MainHeight);
    s.AutoHide = file.ReadBool(Options, "Autohide", s.AutoHide);
    s.DeepZoom = file.ReadBool(Options, "Deep Zoom", s.DeepZoom);
    s.Parameters = file.ReadBool(Options, "Parameters", s.Parameters);
    s.Toolbox = file.ReadBool(Options, "Toolbox", s.Toolbox);
    s.StatusBar = file.ReadBool(Options, "Statusbar", s.StatusBar);
    s.StartingValues = file.ReadText(Options, "Starting Values", s.StartingValues);
    s.ParametersTop = file.ReadInteger(ParametersSection, "Top", s.ParametersTop);
    s.ParametersLeft = file.ReadInteger(ParametersSection, "Left", s.ParametersLeft);
    s.ToolboxTop = file.ReadInteger(ToolboxSection, "Top", s.ToolboxTop);
    s.ToolboxLeft = file.ReadInteger(ToolboxSection, "Left", s.ToolboxLeft);
    return s;
}

void WriteProgramSettings(IniFile& file, const ProgramSettings& s) {
    file.WriteInteger(MainForm, "Status", s.Status);
    // Only Status 1 writes these four keys, so any other Status leaves the main window's Top,
    // Left, Width and Height keys as they already stand in the file.
    if (s.Status == 1) {
        file.WriteInteger(MainForm, "Top", s.MainTop);
        file.WriteInteger(MainForm, "Left", s.MainLeft);
        file.WriteInteger(MainForm, "Width", s.MainWidth);
        file.WriteInteger(MainForm, "Height", s.MainHeight);
    }
    file.WriteBool(Options, "Autohide", s.AutoHide);
    file.WriteBool(Options, "Deep Zoom", s.DeepZoom);
    file.WriteBool(Options, "Parameters", s.Parameters);
    file.WriteBool(Options, "Toolbox", s.Toolbox);
    file.WriteBool(Options, "Statusbar", s.StatusBar);
    file.WriteInteger(ParametersSection, "Top", s.ParametersTop);
    file.WriteInteger(ParametersSection, "Left", s.ParametersLeft);
    file.WriteInteger(ToolboxSection, "Top", s.ToolboxTop);
    file.WriteInteger(ToolboxSection, "Left", s.ToolboxLeft);
}

// This is the one writer of "Starting Values"; WriteProgramSettings never touches that key.
void WriteStartingValues(IniFile& file, const std::string& value) {
    file.SetValue(Options, "Starting Values", value);
}

std::filesystem::path SettingsDirectory(const std::filesystem::path& programDirectory,
                                        bool portableSettingsPresent, const char* xdgConfigHome,
                                        const char* home) {
    // A portable copy takes precedence over both environment variables.
    if (portableSettingsPresent) return programDirectory;
    // The XDG rules: a relative XDG_CONFIG_HOME is to be ignored.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return std::filesystem::path(xdgConfigHome) / "quintara";
    // With home null, the path starts from an empty path and becomes the relative
    // ".config/quintara".
    return std::filesystem::path(home != nullptr ? home : "") / ".config" / "quintara";
}

bool HoldsPortableSettings(const std::filesystem::path& programDirectory) {
    std::error_code error;
    // symlink_status does not follow links, so a link under the settings name counts as a portable
    // file even when it dangles or points to a directory. The error_code overload does not throw,
    // and a failed query gives a status that exists() rejects.
    const auto status = std::filesystem::symlink_status(programDirectory / SettingsFileName, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

ScreenRect PlaceOnScreens(const ScreenRect& stored, const ScreenRect& fallback,
                          const std::vector<ScreenRect>& screens) {
    // With no screens known, nothing can be checked, so the stored place is used as it is.
    if (screens.empty() || Reachable(stored, screens)) return stored;
    // Only the corner comes from the fallback; the stored width and height are kept.
    ScreenRect place = stored;
    place.Left = fallback.Left;
    place.Top = fallback.Top;
    if (Reachable(place, screens)) return place;
    const ScreenRect& first = screens.front();
    // std::max keeps the upper bound at or above the lower bound, as std::clamp requires, when the
    // window is larger than the screen. Example: screen 0..1280 with Width 1500 gives the bound
    // max(0, -220) = 0, so Left becomes 0; with Width 300 and Left 2000 it gives 980.
    place.Left = std::clamp(place.Left, first.Left,
                            std::max(first.Left, first.Left + first.Width - place.Width));
    place.Top = std::clamp(place.Top, first.Top,
                           std::max(first.Top, first.Top + first.Height - place.Height));
    return place;
}
