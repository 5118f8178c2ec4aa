// A Windows-style initialisation file held as its lines: "[Section]" headers and "Key=Value"
// lines. Reading and writing a value leaves every other line as it was, so sections, keys and
// comments that other programs (or hand edits) put there survive a save.
#pragma once

#include "core/files/FileWriteResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    // Parses a file's text; LF and CR LF line ends are both read. A UTF-8 byte-order mark
    // before the first line is set aside (it would hide the first section's header).
    static IniFile FromText(std::string_view text);
    // Reads a file; a missing or unreadable file gives an empty one. A file that exists but
    // cannot be read (no permission, a failed read, a pipe or a device, larger than SizeLimit)
    // says why in ReadError: writing over it would lose what it holds.
    static IniFile Load(const std::filesystem::path& path);

    // The file's text, one line per line, each ended as the file's first line was (CR LF or
    // LF), after the byte-order mark when the file had one.
    std::string Text() const;
    // Writes the text through a temporary file renamed over the target, so that a failed
    // write leaves the old file whole; says why when the file could not be written.
    FileWriteResult Save(const std::filesystem::path& path) const;

    // The value of a key, blanks around it removed, or nothing when the section or the key is
    // missing. Section and key names are matched without regard to case, as Windows does.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Rewrites the key's line in place (keeping the key's spelling), or adds the key at the end
    // of its section, or adds the section at the end of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Profile-style typed reads. An integer is decimal (optionally signed) or hexadecimal after
    // "0x"; a missing key or a value that is not such an integer, or does not fit an int, gives
    // the default. A boolean is read as an integer, any value but 0 meaning true. A text is cut
    // to 255 characters.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value); // "0" or "1"

    static constexpr std::size_t TextLimit = 255;
    // No settings file is this long; a longer one is not read.
    static constexpr std::size_t SizeLimit = 1 << 20;

    // Why Load could not read a file that exists; empty when it read it or found none.
    const std::string& ReadError() const { return readError_; }

private:
    struct Line {
        std::string text;
        std::string section; // the section the line belongs to ("" before the first header)
        bool isHeader = false;
        std::string key; // empty when the line is not a key line
    };

    std::vector<Line> lines_;
    bool byteOrderMark_ = false;
    bool crLineEnds_ = false;
    std::string readError_;
};

// Reads an integer as the settings file writes it: decimal with an optional sign, or "0x"
// followed by hexadecimal digits; blanks around it are allowed.
std::optional<int> ParseProfileInteger(std::string_view text);
