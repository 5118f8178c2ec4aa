// Run state of a drawing: the byte kept in a record and the word shown in the status bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class RunStateCode : std::uint8_t {
    OnCourse = 0,
    Paused = 1,
    Stopped = 2,
    Done = 3,
    None = 4,
    Saved = 5,
};

constexpr std::uint8_t ToByte(RunStateCode code) {
    return static_cast<std::uint8_t>(code);
}

// The status-bar word for a run-state byte; no text for values above 5 (the panel then keeps
// whatever it showed).
std::optional<std::string_view> RunStateText(std::uint8_t value);
