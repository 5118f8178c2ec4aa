// Default file names and bare picture names.
#include "files/FileNames.h"

namespace {

constexpr std::size_t ShortNameLength = 8;

std::string FirstNonBlank(std::string_view name, std::size_t count) {
    std::string collected;
    for (const char c : name) {
        if (collected.size() == count) break;
        if (c != ' ') collected += c;
    }
    return collected;
}

} // namespace

std::string DefaultFractalFileName(std::string_view name) {
    return FirstNonBlank(name, ShortNameLength) + ".mnd";
}

std::string DefaultImageFileName(std::string_view name) {
    const std::string stem =
        name.size() > ShortNameLength ? FirstNonBlank(name, ShortNameLength) : std::string(name);
    return stem + ".bmp";
}

std::optional<std::string> BareFileName(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\:");
    const std::string_view bare = cut == std::string_view::npos ? path : path.substr(cut + 1);
    if (bare.empty() || bare == "." || bare == "..") return std::nullopt;
    return std::string(bare);
}
