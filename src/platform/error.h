#pragma once
// The one error type that ends a script run: what the original raised as list
// index, conversion and file errors. The runner reports its text and goes on.
#include <stdexcept>
#include <string>
#include <string_view>

namespace velora {

class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

// Control bytes as \xNN: a NUL would cut the report short and the others
// garble it. Windows-1252 letters pass as they are.
std::string EscapeUnprintable(std::string_view text);

// "Farol.ini, line 6: 'abc' is not a valid integer value": where in a game
// file reading stopped, lines counted from 1 as editors count them.
PlatformError FileLineError(std::string_view file, int line, std::string_view message);

}  // namespace velora
