/*
 * Turns scrambled script lines back into text, and text into scrambled lines. Each character is
 * three decimal digits holding its byte value plus the next digit of a fixed key. One KeyWalk is
 * made per call and runs on across all lines. So both directions must start at the first line and
 * take the lines in order, or every later character is shifted by the wrong digit.
 */
#include "script/scramble.h"

#include "platform/error.h"

namespace velora {
namespace {

constexpr char kKey[] =
    "3934446655654860803692244082952431762735166539688291892116788569676964960917852062617004045"
    "070032722484";
constexpr int kKeyLength = 100;  // only the first 100 digits are used

// Walks the key one position per character, across line ends.
class KeyWalk {
 public:
  int Next() {
    const int digit = kKey[position_] - '0';
    // Wraps back to the first digit after the last one used.
    position_ = (position_ + 1) % kKeyLength;
    return digit;
  }

 private:
  int position_ = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::vector<std::string> DecodeScrambled(const std::vector<std::string>& file_lines,
                                         std::string_view file_name) {
  std::vector<std::string> out;
  out.reserve(file_lines.size());
  KeyWalk key;
  for (size_t n = 0; n < file_lines.size(); ++n) {
    const std::string& line = file_lines[n];
    const int line_number = static_cast<int>(n + 1);
    // An empty line passes this check and decodes to a single space.
    if (line.size() % 3 != 0)
      throw FileLineError(file_name, line_number, "the line is not made of three-digit groups");
    std::string text;
    text.reserve(line.size() / 3 + 1);
    for (size_t i = 0; i < line.size(); i += 3) {
      if (!IsDigit(line[i]) || !IsDigit(line[i + 1]) || !IsDigit(line[i + 2]))
        throw FileLineError(file_name, line_number,
                            "'" + line.substr(i, 3) + "' is not a valid integer value");
      const int v = (line[i] - '0') * 100 + (line[i + 1] - '0') * 10 + (line[i + 2] - '0');
      // The double modulo keeps the byte in 0..255 when the key digit exceeds the group: "000"
      // with key digit 5 gives -5, then 251.
      text += static_cast<char>(static_cast<unsigned char>(((v - key.Next()) % 256 + 256) % 256));
    }
    text += ' ';
    out.push_back(std::move(text));
  }
  return out;
}

std::vector<std::string> EncodeScrambled(const std::vector<std::string>& script_lines) {
  std::vector<std::string> out;
  out.reserve(script_lines.size());
  KeyWalk key;
  for (const std::string& line : script_lines) {
    std::string digits;
    for (unsigned char c : line) {
      const int v = c + key.Next();
      // A byte of 255 plus a digit of 9 is 264, so three digits always suffice.
      digits += static_cast<char>('0' + v / 100);
      digits += static_cast<char>('0' + v / 10 % 10);
      digits += static_cast<char>('0' + v % 10);
    }
    out.push_back(std::move(digits));
  }
  return out;
}

}  // namespace velora
