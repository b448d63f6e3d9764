#pragma once
// Which installed family draws a font that a game names.
#include <string>

#include "platform/font_spec.h"

namespace velora {

std::string ResolvedFontFamily(const FontSpec& font);

}  // namespace velora
