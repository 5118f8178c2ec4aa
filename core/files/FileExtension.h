// File types told by their extensions, in any letter case.
#pragma once

#include <filesystem>
#include <string>

// The extension with its dot, in lower case ("" when there is none).
inline std::string LowerCaseExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}
