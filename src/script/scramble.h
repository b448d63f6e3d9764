#pragma once
// Scrambled scripts: every character stored as three decimal digits, its
// code plus a digit of a fixed key that runs on across lines.
#include <string>
#include <string_view>
#include <vector>

namespace velora {

// Throws PlatformError naming the file and the line for a line that is not
// groups of three digits.
std::vector<std::string> DecodeScrambled(const std::vector<std::string>& file_lines,
                                         std::string_view file_name);
// The reverse, for authors' tools. Decoding the result gives each line back
// followed by one space.
std::vector<std::string> EncodeScrambled(const std::vector<std::string>& script_lines);

}  // namespace velora
