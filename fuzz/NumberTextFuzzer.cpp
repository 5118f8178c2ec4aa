// Fuzz target: the number texts: real numbers with their failure position, and integers.
#include "fuzz/BoundedDrawing.h"

#include "core/engine/NumberText.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RealParseResult real = ParseReal(text);
    if (real.Ok) {
        fuzzing::Require(real.ErrorPosition == 0);
    } else {
        // The first character that cannot be read, or one past the end when the text stops
        // too early.
        fuzzing::Require(real.ErrorPosition >= 1 &&
                         static_cast<std::size_t>(real.ErrorPosition) <= size + 1);
        fuzzing::Require(real.Value == 0.0L);
    }
    const auto integer = ParseInteger(text);
    // Every whole number is a real number too.
    if (integer) fuzzing::Require(real.Ok && real.Value == *integer);
    (void)NotAnIntegerMessage(text);
    return 0;
}
