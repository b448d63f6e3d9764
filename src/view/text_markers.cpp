#include "view/text_markers.h"

namespace velora {
namespace {

const char* Replacement(char marker, const std::string& mode) {
  switch (marker) {
    case kSectionMarker:
      if (mode == "0" || mode == "1") return "\r\n";
      if (mode == "2") return "<br>";
      return nullptr;  // modes "3" and "4" break lines themselves
    case '~':
      return mode == "2" ? "&nbsp;" : " ";
    case '^':
      return ",";
    default:
      return nullptr;
  }
}

}  // namespace

std::string ReplaceMarker(char marker, const std::string& text, const std::string& mode) {
  const char* with = Replacement(marker, mode);
  if (!with || text.find(marker) == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == marker) out += with;
    else out += c;
  }
  return out;
}

std::string ReplaceMarkers(const std::string& text, const std::string& mode, bool line_breaks) {
  std::string out = line_breaks ? ReplaceMarker(kSectionMarker, text, mode) : text;
  return ReplaceMarker('^', ReplaceMarker('~', out, mode), mode);
}

}  // namespace velora
