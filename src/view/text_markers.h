#pragma once
// The three text markers: "§" line break, "~" hard space, "^" comma.
#include <string>
#include <string_view>
#include <vector>

#include "script/display_mode.h"

namespace velora {

constexpr char kSectionMarker = '\xA7';  // "§" in Windows-1252

// Replaces every occurrence of one marker as the display mode shows it.
std::string ReplaceMarker(char marker, const std::string& text, DisplayMode mode);
// "§" (unless left out), then "~", then "^".
std::string ReplaceMarkers(const std::string& text, DisplayMode mode, bool line_breaks = true);

// Box text as it is drawn: words with their trailing space, each "§" on its
// own, and "@label|request" links whole.
std::vector<std::string> BoxTextTokens(std::string_view text);
// A link as box text writes it: "@label|request|".
std::string BoxTextLink(const std::string& label, const std::string& request);

}  // namespace velora
