// Record texts are single-byte Windows ANSI text (code page 1252): Latin-1 with printable
// characters in 0x80..0x9F (0x80 is the euro sign).
#pragma once

#include <string>
#include <string_view>

// The UTF-16 text of a record's bytes. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, so that they are
// written back unchanged.
std::u16string DecodeWindows1252(std::string_view bytes);

// The record bytes of a UTF-16 text: one byte per character; a character the code page cannot
// hold (a surrogate pair counts as one) becomes "?".
std::string EncodeWindows1252(std::u16string_view text);
