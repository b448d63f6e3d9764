#pragma once
// Game text is held as Windows-1252 bytes, one byte a character; it becomes
// Unicode only where it is shown or used as a file name on this system.
#include <string>
#include <string_view>

namespace velora {

std::string Win1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become "?".
std::string Utf8ToWin1252(std::string_view text);
// True when `text` is well-formed UTF-8 (plain ASCII included).
bool IsValidUtf8(std::string_view text);
// Text that may hold paths from the disk (UTF-8) or game text (Windows-1252).
std::string MixedToUtf8(std::string_view text);
// Case folding of one Windows-1252 byte, as Windows compares file names.
unsigned char FoldCase1252(unsigned char c);
bool EqualsIgnoreCase1252(std::string_view a, std::string_view b);

}  // namespace velora
