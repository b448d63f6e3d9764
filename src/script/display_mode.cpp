/*
 * Maps each display mode to one digit character and back, accepting exactly one character from "0"
 * to "4".
 */
#include "script/display_mode.h"

namespace velora {

std::optional<DisplayMode> ParseDisplayMode(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '4') return std::nullopt;
  return static_cast<DisplayMode>(text[0] - '0');
}

std::string DisplayModeText(DisplayMode mode) {
  return std::string(1, static_cast<char>('0' + static_cast<int>(mode)));
}

}  // namespace velora
