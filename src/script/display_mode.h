#pragma once
// The display mode: which page the game's text and pictures go to. Scripts
// and the configuration name a mode by one character, "0" to "4".
#include <optional>
#include <string>
#include <string_view>

namespace velora {

enum class DisplayMode {
  kTextPage,  // "0": the text page memo
  kScene,     // "1": the scene picture and its message line
  kHtml,      // "2": the HTML page
  kTextBox,   // "3": the scrolling text box
  kMonitor,   // "4": the monitor window
};

// Nothing for a text that names no mode.
std::optional<DisplayMode> ParseDisplayMode(std::string_view text);
std::string DisplayModeText(DisplayMode mode);

}  // namespace velora
