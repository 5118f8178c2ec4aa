// How quintara-render tells its inputs apart and names its pictures.
#pragma once

#include "core/files/ImageWriter.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A list file is told by its extension ".mnl", in any letter case; anything else is read as a
// fractal file.
bool IsListFile(const std::filesystem::path& path);

// The file name of a list's record: its 1-based number with at least four digits, a dash, the
// record's name with every character outside [A-Za-z0-9._-] replaced by "_", and the format's
// extension ("0001-Mand001.png"). The number keeps the names of one list apart.
std::string ListEntryFileName(std::size_t number, std::string_view recordName, ImageFormat format);
