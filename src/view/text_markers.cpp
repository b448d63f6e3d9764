/*
 * Replaces the text markers with what the current display mode draws for them. Replacement picks
 * the string for one marker and mode, and a null result leaves the text alone. ReplaceMarkers runs
 * the section marker, which can be left out, then the tilde, then the caret.
 */
#include "view/text_markers.h"

namespace velora {
namespace {

// In text page and scene modes the section marker becomes a CRLF, and in HTML it becomes "<br>".
// Every other mode gets null, so the marker stays in the text.
const char* Replacement(char marker, DisplayMode mode) {
  switch (marker) {
    case kSectionMarker:
      if (mode == DisplayMode::kTextPage || mode == DisplayMode::kScene) return "\r\n";
      if (mode == DisplayMode::kHtml) return "<br>";
      return nullptr;  // the text box and the monitor break lines themselves
    case '~':
      return mode == DisplayMode::kHtml ? "&nbsp;" : " ";
    case '^':
      return ",";
    default:
      return nullptr;
  }
}

}  // namespace

std::string ReplaceMarker(char marker, const std::string& text, DisplayMode mode) {
  const char* with = Replacement(marker, mode);
  // When there is no replacement, or the marker never occurs, the input comes back unchanged.
  if (!with || text.find(marker) == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == marker)
      out += with;
    else
      out += c;
  }
  return out;
}

std::string ReplaceMarkers(const std::string& text, DisplayMode mode, bool line_breaks) {
  std::string out = line_breaks ? ReplaceMarker(kSectionMarker, text, mode) : text;
  // No replacement string contains another marker, so each pass sees only the markers of the
  // original text.
  return ReplaceMarker('^', ReplaceMarker('~', out, mode), mode);
}

}  // namespace velora
