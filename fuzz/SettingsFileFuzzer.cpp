// Fuzz target: the settings file ("quintara.ini"): any text is read, the program's settings
// taken from it and written back, and what was written reads back the same.
#include "fuzz/BoundedDrawing.h"

#include "core/settings/IniFile.h"
#include "core/settings/ProgramSettings.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniFile file = IniFile::FromText(text);
    // The text a file writes reads back to the same text.
    const std::string written = file.Text();
    fuzzing::Require(IniFile::FromText(written).Text() == written);

    // What the program writes at its end reads back as written, whatever else the file holds.
    const ProgramSettings settings = ReadProgramSettings(file);
    WriteProgramSettings(file, settings);
    const ProgramSettings again = ReadProgramSettings(IniFile::FromText(file.Text()));
    fuzzing::Require(again.Status == settings.Status);
    fuzzing::Require(again.AutoHide == settings.AutoHide &&
                     again.Parameters == settings.Parameters &&
                     again.Toolbox == settings.Toolbox && again.StatusBar == settings.StatusBar);
    fuzzing::Require(again.ParametersTop == settings.ParametersTop &&
                     again.ParametersLeft == settings.ParametersLeft &&
                     again.ToolboxTop == settings.ToolboxTop &&
                     again.ToolboxLeft == settings.ToolboxLeft);
    if (settings.Status == 1)
        fuzzing::Require(again.MainTop == settings.MainTop && again.MainLeft == settings.MainLeft &&
                         again.MainWidth == settings.MainWidth &&
                         again.MainHeight == settings.MainHeight);
    return 0;
}
