// A one-line progress bar on a terminal, redrawn in place only when its percentage changes.
#include "cli/ProgressBar.h"

#include <algorithm>

namespace {
constexpr int BarWidth = 40;
}

// For example, Bar(57) has 57 * 40 / 100 = 22 '#' and 18 '-', then the number right-aligned in
// three places and "%".
std::string ProgressBar::Bar(int percent) {
    percent = std::clamp(percent, 0, 100);
    const int filled = percent * BarWidth / 100;
    std::string text = "[";
    text.append(static_cast<std::size_t>(filled), '#');
    text.append(static_cast<std::size_t>(BarWidth - filled), '-');
    text += "] ";
    const std::string number = std::to_string(percent);
    text.append(3 - number.size(), ' ');
    return text + number + "%";
}

// Any bar still open gets its line ended first. The bar opens only when enabled_, and -1 makes the
// first Update draw.
void ProgressBar::Begin(std::string label) {
    End();
    label_ = std::move(label);
    shownPercent_ = -1;
    open_ = enabled_;
}

void ProgressBar::Update(std::int32_t value, std::int32_t total) {
    if (!open_ || total <= 0) return;
    // The product is taken in 64 bits so that value * 100 cannot overflow int32.
    const int percent = static_cast<int>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(value) * 100 / total, 0, 100));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    // "\r" returns to the start of the line, so each draw overwrites the last one.
    std::fprintf(stream_, "\r%s%s", label_.empty() ? "" : (label_ + " ").c_str(),
                 Bar(percent).c_str());
    std::fflush(stream_);
}

void ProgressBar::End() {
    if (!open_) return;
    open_ = false;
    // The newline is written only if something was drawn, so a bar that never updated leaves the
    // terminal untouched.
    if (shownPercent_ >= 0) {
        std::fputc('\n', stream_);
        std::fflush(stream_);
    }
}
