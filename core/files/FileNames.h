// The names the file commands propose and follow: default file names made from a fractal's
// name, and the bare picture name by which a fractal links to its saved picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The first 8 non-blank characters of the name (blanks are skipped), then ".mnd". A '/' or
// NUL, which no file name can hold, becomes '_'.
std::string DefaultFractalFileName(std::string_view name);

// A name of up to 8 characters whole, blanks included; a longer one as its first 8 non-blank
// characters. Then ".bmp". A '/', '\', ':' or NUL becomes '_', so that the picture is saved
// and linked under the name proposed.
std::string DefaultImageFileName(std::string_view name);

inline constexpr std::string_view DefaultListFileName = "List.mnl";

// The part of a picture name after its last '/', '\' or ':', so that a link never reaches
// outside the folder it is looked up in. Nothing when no file name is left ("", "." or "..").
std::optional<std::string> BareFileName(std::string_view path);

// The ImageFile text of a fractal that has no saved picture.
inline constexpr std::string_view NoImageFile = "None";
