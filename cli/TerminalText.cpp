// Escaping control characters before they reach a terminal.
#include "cli/TerminalText.h"

#include <cstddef>

namespace {

// Writes the byte as a backslash, an "x" and two uppercase hex digits, high nibble first: 0x1B
// becomes the four characters "\x1B".
void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += Hex[byte >> 4];
    out += Hex[byte & 0xF];
}

bool IsContinuation(unsigned char byte) {
    // True only for bytes of the form 10xxxxxx, the form every byte after the lead of a UTF-8
    // sequence must take.
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at text[at] (lead 0xC2-0xF4), or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // A lead of 0x80-0xC1 or 0xF5-0xFF, or a sequence cut off by the end of the text, yields 0, so
    // the caller handles the lead as a single stray byte.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    return length;
}

} // namespace

std::string EscapedForTerminal(std::string_view text, bool keepLineBreaks) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            // A well-formed sequence is copied or escaped as a whole and then skipped, so its
            // continuation bytes (0x80-0xBF) are never met alone and taken for stray C1 bytes.
            if (const std::size_t length = Utf8SequenceLength(text, at)) {
                // U+0080 to U+009F, the C1 controls, are 0xC2 0x80 to 0xC2 0x9F.
                const bool c1 = byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
                for (std::size_t i = 0; i < length; ++i) {
                    if (c1)
                        AppendEscaped(escaped, static_cast<unsigned char>(text[at + i]));
                    else
                        escaped += text[at + i];
                }
                at += length;
                continue;
            }
            // Not the lead of a well-formed sequence: a stray 0x85 becomes "\x85", while a stray
            // 0xE9 is passed through unchanged.
            if (byte < 0xA0)
                AppendEscaped(escaped, byte);
            else
                escaped += text[at];
        } else if ((byte < 0x20 && !(keepLineBreaks && byte == '\n')) || byte == 0x7F) {
            // Tab and carriage return are escaped as well; only "\n" passes, and only with
            // keepLineBreaks.
            AppendEscaped(escaped, byte);
        } else {
            escaped += text[at];
        }
        ++at;
    }
    return escaped;
}
