#pragma once
// The scroll viewer's text layout: words, "@label|request|" links, "§"
// line breaks and "#" directives (colour, style, size, alignment, pictures,
// objects, register values, an answer box), laid out on a bitmap that grows
// with the text.
#include <string>

#include "platform/geometry.h"

namespace velora {

class Screen;
class ScrollViewer;

// What "memo" hands over, its arguments read.
struct TextBoxText {
  std::string text;
  Rect place;           // in game coordinates
  int line_height = 0;  // 0: the font's
  std::string thumb_colour, track_colour, link_style;
};

// Lays the text out into `viewer` and shows it. A colour that is no colour
// or a "#size" that is no number throws PlatformError, which ends the run.
void RenderTextBox(Screen& screen, ScrollViewer& viewer, const TextBoxText& text);

// "#,##0.00": two decimals after ".", thousands grouped by `separator`.
std::string FormatAmount(double value, const std::string& separator);

}  // namespace velora
