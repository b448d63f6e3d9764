/*
 * Turns configuration strings into font settings. ParseStyleString reads fixed positions of a
 * style string and AddStyleFlags applies them to a font. MakeFont builds a whole font, and
 * TextStyle::Reload copies the base style from the configuration.
 */
#include "view/text_style.h"

#include "script/numbers.h"

namespace velora {

StyleFlags ParseStyleString(const std::string& style) {
  // For example, "BxU" gives bold and underline, while "b" gives nothing.
  auto at = [&](size_t i, char c) { return i < style.size() && style[i] == c; };
  return {at(0, 'B'), at(1, 'I'), at(2, 'U')};
}

void AddStyleFlags(FontSpec& font, const StyleFlags& flags) {
  if (flags.bold) font.bold = true, font.italic = false, font.underline = false;
  if (flags.italic) font.italic = true;
  if (flags.underline) font.underline = true;
}

FontSpec MakeFont(const std::string& face, int size, Color color, const StyleFlags& flags) {
  FontSpec font;
  font.face = face;
  font.size = size;
  font.color = color;
  AddStyleFlags(font, flags);
  return font;
}

void TextStyle::Reload(const ConfigTable& config) {
  face = config.Line(kFontFace);
  size = config.Int(kFontSize);
  flags = ParseStyleString(config.Line(kFontStyle));
  // Checked here, where the configuration line can still be named.
  config.Colour(kBackgroundColour);
  config.Colour(kTextColour);
  background = config.Line(kBackgroundColour);
  text = config.Line(kTextColour);
}

}  // namespace velora
