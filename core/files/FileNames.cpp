// Default file names and bare picture names.
#include "core/files/FileNames.h"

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

// Each of the characters that cannot stand in the name becomes '_'.
std::string Replaced(std::string name, std::string_view forbidden) {
    for (char& c : name)
        if (forbidden.find(c) != std::string_view::npos) c = '_';
    return name;
}

// A file name holds neither '/' nor NUL.
constexpr std::string_view NotInFileNames{"/\0", 2};
// A picture is linked by the part of its name after the last '/', '\' or ':' (BareFileName),
// so its proposed name holds none of them either.
constexpr std::string_view NotInPictureNames{"/\\:\0", 4};

} // namespace

std::string DefaultFractalFileName(std::string_view name) {
    return Replaced(FirstNonBlank(name, ShortNameLength), NotInFileNames) + ".mnd";
}

std::string DefaultImageFileName(std::string_view name) {
    const std::string stem =
        name.size() > ShortNameLength ? FirstNonBlank(name, ShortNameLength) : std::string(name);
    return Replaced(stem, NotInPictureNames) + ".bmp";
}

std::optional<std::string> BareFileName(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\:");
    const std::string_view bare = cut == std::string_view::npos ? path : path.substr(cut + 1);
    if (bare.empty() || bare == "." || bare == "..") return std::nullopt;
    return std::string(bare);
}
