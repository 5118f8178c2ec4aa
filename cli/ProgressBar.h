// A one-line progress bar on a terminal, redrawn in place only when its percentage changes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class ProgressBar {
public:
    // A disabled bar writes nothing at all.
    ProgressBar(std::FILE* stream, bool enabled) : stream_(stream), enabled_(enabled) {}

    // Starts a new bar; label names what is being drawn.
    void Begin(std::string label);
    // Shows value out of total (values past the total show 100 %).
    void Update(std::int32_t value, std::int32_t total);
    // Ends the bar's line, so that later messages start on their own line.
    void End();

    // The bar's text for a percentage 0..100, without the label.
    static std::string Bar(int percent);

private:
    std::FILE* stream_;
    bool enabled_;
    bool open_ = false;
    int shownPercent_ = -1;
    std::string label_;
};
