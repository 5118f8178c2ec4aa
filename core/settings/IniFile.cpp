// The initialisation file: parsing into lines, looking keys up, rewriting single values.
#include "core/settings/IniFile.h"

#include "core/files/FileReading.h"
#include "core/files/RecordFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// Only spaces, tabs and CRs are stripped; other whitespace such as a form feed stays part of the
// text.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Compares byte by byte through tolower in the current C locale. Texts of different lengths never
// match.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// For example, " -42 " loses its blanks and its sign, parses 42 and returns -42. "0x1F" gives 31.
// "0x" alone is too short for hex, so it is read as decimal and fails at the 'x'.
std::optional<int> ParseProfileInteger(std::string_view text) {
    text = Trimmed(text);
    int base = 10;
    bool negative = false;
    // Hex needs at least one digit after the prefix and takes no sign: "-0x10" takes the sign
    // branch, and the decimal parse then stops at the 'x' and fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // from_chars accepts its own leading '-', so "+-5" or "0x-5" would give a negative magnitude;
    // that is rejected here. A magnitude too large for 64 bits comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || magnitude < 0)
        return std::nullopt;
    // Hexadecimal covers the whole 32-bit pattern: 0xFFFFFFFF reads as -1, as Windows reads it.
    if (base == 16) {
        // The 64-bit magnitude is narrowed through 32 bits: 0xFFFFFFFF (4294967295) becomes -1,
        // while 0x100000000 does not fit and is rejected.
        if (magnitude > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return static_cast<int>(static_cast<std::uint32_t>(magnitude));
    }
    // The range is checked on the signed value, so "-2147483648" is accepted although its
    // magnitude is above the int maximum.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Each Line keeps its text (without CRs), the section in force and any key, so Text can rebuild
// the file line for line.
IniFile IniFile::FromText(std::string_view text) {
    IniFile file;
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) {
        file.byteOrderMark_ = true;
        text.remove_prefix(ByteOrderMark.size());
    }
    // The line-end style comes from the first line alone. A text with no LF at all is written back
    // with LF.
    const std::size_t firstEnd = text.find('\n');
    file.crLineEnds_ =
        firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';
    std::string section;
    // A final LF leaves the text empty, so no empty last line is added. Text ends every line, so a
    // file without a final LF gains one on save.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // CR LF ends a line; stray CRs before it are line-end noise too (and blanks to a value),
        // so they go, and the text a file writes reads back the same.
        while (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        Line line{std::string(raw), section, false, {}};
        const std::string_view content = Trimmed(raw);
        // A '[' line without ']' is kept as an ordinary line, neither a header nor a key, and the
        // section stays as it was.
        if (!content.empty() && content.front() == '[') {
            const std::size_t close = content.find(']');
            if (close != std::string_view::npos) {
                // Anything after ']' is ignored: "[ Main ] x" opens section "Main".
                section = std::string(Trimmed(content.substr(1, close - 1)));
                line.section = section;
                line.isHeader = true;
            }
        } else if (!content.empty() && content.front() != ';') {
            // Lines starting with ';' and lines without '=' are kept with no key. Only key lines
            // contain '=', which Value relies on.
            const std::size_t equals = content.find('=');
            if (equals != std::string_view::npos)
                line.key = std::string(Trimmed(content.substr(0, equals)));
        }
        file.lines_.push_back(std::move(line));
    }
    return file;
}

IniFile IniFile::Load(const std::filesystem::path& path) {
    const FileReading reading = ReadRegularFile(path, SizeLimit);
    if (!reading.Bytes) {
        IniFile file;
        // A missing file leaves ReadError empty. Any other failure keeps the reader's problem
        // text.
        if (!reading.Missing) file.readError_ = reading.Problem;
        return file;
    }
    const std::vector<std::uint8_t>& bytes = *reading.Bytes;
    return FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string IniFile::Text() const {
    std::string text = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
    for (const Line& line : lines_) {
        text += line.text;
        text += crLineEnds_ ? "\r\n" : "\n";
    }
    return text;
}

FileWriteResult IniFile::Save(const std::filesystem::path& path) const {
    const std::string text = Text();
    return WriteFileReplacing(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The first matching line wins, so with a duplicated key (or a section header repeated further
// down) the earlier value is read.
std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    for (const Line& line : lines_) {
        if (line.isHeader || line.key.empty()) continue;
        if (SameName(line.section, section) && SameName(line.key, key)) {
            const std::string_view text = line.text;
            // The value is everything after the first '=': "a=b=c" gives "b=c".
            return std::string(Trimmed(text.substr(text.find('=') + 1)));
        }
    }
    return std::nullopt;
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // The line after the section's last key, header or non-blank line: new keys go there, so
    // that the blank line separating it from the next section stays below them.
    std::optional<std::size_t> insertAt;
    // One pass does both jobs: it rewrites the first matching key line, and otherwise it records
    // where the section's last non-blank line ends. With "[A]", "x=1", "", "[B]", adding y to A
    // inserts "y=2" at index 2, above the blank line.
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        Line& line = lines_[n];
        if (!SameName(line.section, section)) continue;
        if (!line.isHeader && SameName(line.key, key)) {
            // The rewritten line loses any blanks around '=' that the old line had.
            line.text = line.key + "=" + std::string(value);
            return;
        }
        if (line.isHeader || !Trimmed(line.text).empty()) insertAt = n + 1;
    }
    Line added{std::string(key) + "=" + std::string(value), std::string(section), false,
               std::string(key)};
    // Keys of a section that has no header yet (only possible for the nameless one) and keys
    // of a new section go to the end of the file.
    const bool hasHeader = std::ranges::any_of(
        lines_, [&](const Line& l) { return l.isHeader && SameName(l.section, section); });
    if (insertAt && hasHeader) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insertAt), std::move(added));
        return;
    }
    // A blank line separates the new section from the one above unless the file already ends with
    // one. That blank line is tagged with the previous section's name.
    if (!lines_.empty() && !Trimmed(lines_.back().text).empty())
        lines_.push_back({"", lines_.back().section, false, {}});
    // Built by appending: g++ 12 warns falsely on "literal" + std::string here.
    std::string header = "[";
    // The header takes the caller's spelling of the section name.
    header += section;
    header += ']';
    lines_.push_back({std::move(header), std::string(section), true, {}});
    lines_.push_back(std::move(added));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const auto value = Value(section, key);
    if (!value) return fallback;
    // A missing key and a value that does not parse both give the fallback.
    return ParseProfileInteger(*value).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // The fallback is passed as 1 or 0. A value of "2" reads as true, and "abc" reads as the
    // fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

std::string IniFile::ReadText(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
    // The fallback is cut to TextLimit too, as is a stored value.
    std::string text = Value(section, key).value_or(std::string(fallback));
    if (text.size() > TextLimit) text.resize(TextLimit);
    return text;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    // std::to_string writes plain decimal, which ParseProfileInteger reads back unchanged.
    SetValue(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    SetValue(section, key, value ? "1" : "0");
}
