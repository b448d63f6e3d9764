#pragma once
// The one error type of the player. Whatever fails throws it with words that
// say what failed and why: a platform call (a file, a picture, a sound, a
// font, a module, a request to a server, a program to start) and a script
// fault (a number converted without a default, a list position that does not
// exist: what the original's runtime raised). Nothing in between catches it
// unless it can go on there and says so; the run loop ends the run it reaches
// and reports its text.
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
