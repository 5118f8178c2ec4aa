// Texts from files, made safe to print on a terminal: a record's name or parameter text could
// otherwise carry escape sequences that retitle or clear the user's terminal.
#pragma once

#include <string>
#include <string_view>

// Every control character shown as "\xHH", byte by byte: C0 and DEL, the C1 controls encoded
// in UTF-8, and stray bytes 0x80-0x9F (a terminal in an 8-bit mode obeys them as C1
// controls). Other UTF-8 and other bytes stay as they are. keepLineBreaks keeps "\n", which
// messages use between their lines.
std::string EscapedForTerminal(std::string_view text, bool keepLineBreaks = false);
