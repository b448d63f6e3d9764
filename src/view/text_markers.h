#pragma once
// The three text markers: "§" line break, "~" hard space, "^" comma.
#include <string>

namespace velora {

constexpr char kSectionMarker = '\xA7';  // "§" in Windows-1252

// Replaces every occurrence of one marker as the display mode shows it.
std::string ReplaceMarker(char marker, const std::string& text, const std::string& mode);
// "§" (unless left out), then "~", then "^".
std::string ReplaceMarkers(const std::string& text, const std::string& mode,
                           bool line_breaks = true);

}  // namespace velora
