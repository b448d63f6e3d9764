#pragma once
// Colour strings, style strings and the one text style every surface copies.
#include <string>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "script/config_table.h"

namespace velora {

struct StyleFlags {
  bool bold = false, italic = false, underline = false;
};
// Position 1 "B", 2 "I", 3 "U", upper case and exact; anything else is off.
StyleFlags ParseStyleString(const std::string& style);
// Bold sets the style to bold alone, then italic and underline are added;
// flags that are off leave the font as it was.
void AddStyleFlags(FontSpec& font, const StyleFlags& flags);

FontSpec MakeFont(const std::string& face, int size, Color color, const StyleFlags& flags = {});

struct TextStyle {
  std::string face;
  int size = 8;
  StyleFlags flags;
  std::string background, text, link, hover;  // colour strings

  // Face, size, style, background and text colour from lines 15, 16, 67, 18, 19.
  void Reload(const ConfigTable& config);
};

}  // namespace velora
