/*
 * Builds the player's error text, escaping control bytes and prefixing a file position to a
 * message.
 */
#include "platform/error.h"

#include <cstdio>

namespace velora {

std::string EscapeUnprintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const unsigned char c : text) {
    // Bytes from 0x80 up count as printable, so only 0x00 to 0x1F and DEL are escaped.
    if (c >= 0x20 && c != 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
    out += escaped;
  }
  return out;
}

PlatformError FileLineError(std::string_view file, int line, std::string_view message) {
  return PlatformError(EscapeUnprintable(file) + ", line " + std::to_string(line) + ": " +
                       EscapeUnprintable(message));
}

}  // namespace velora
