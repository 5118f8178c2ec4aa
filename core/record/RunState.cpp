// Run-state words.
#include "core/record/RunState.h"

#include <array>

std::optional<std::string_view> RunStateText(std::uint8_t value) {
    static constexpr std::array<std::string_view, 6> texts = {"On Course", "Paused", "Stopped",
                                                              "Done",      "None",   "Saved"};
    // The array follows the RunStateCode numbers, so a byte indexes its word directly. Bytes 6 and
    // above give nothing.
    if (value >= texts.size()) return std::nullopt;
    return texts[value];
}
