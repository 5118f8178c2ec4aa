// How quintara-render tells its inputs apart and names its pictures.
#include "cli/OutputNaming.h"

#include "core/files/FileExtension.h"

namespace {

// Only these characters pass into a file name, so that any record name gives a plain,
// portable name that cannot climb out of the output directory.
bool KeptInFileName(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

} // namespace

bool IsListFile(const std::filesystem::path& path) {
    return LowerCaseExtension(path) == ".mnl";
}

std::string ListEntryFileName(std::size_t number, std::string_view recordName, ImageFormat format) {
    std::string digits = std::to_string(number);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    std::string name = digits + "-";
    for (const char c : recordName)
        name += KeptInFileName(c) ? c : '_';
    name += '.';
    name += ExtensionOf(format);
    return name;
}
