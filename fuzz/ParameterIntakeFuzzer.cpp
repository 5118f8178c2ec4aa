// Fuzz target: the parameter intake and the drawing it starts. The input's lines are the
// texts of the parameter controls in the order Start reads them; a 17th line that is not
// empty sets Julia mode.
#include "fuzz/BoundedDrawing.h"

#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(18);
    std::size_t line = 0;
    for (std::size_t i = 0; i < size && line < lines.size(); ++i) {
        if (data[i] == '\n')
            ++line;
        else
            lines[line] += static_cast<char>(data[i]);
    }
    ParameterTexts texts;
    std::string* fields[] = {
        &texts.Optimization, &texts.Iterations,    &texts.Colors,    &texts.CenterRe,
        &texts.CenterIm,     &texts.Magnification, &texts.Width,     &texts.Height,
        &texts.Bailout,      &texts.PerturbRe,     &texts.PerturbIm, &texts.Priority,
        &texts.Aspect,       &texts.ColorsBy,      &texts.Over16000, &texts.Formula,
    };
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = lines[i];
    texts.Julia = !lines[16].empty();
    texts.Comments = lines[17];
    fuzzing::DrawBounded(texts, StartingRecord(""));
    return 0;
}
