/*
 * A font as scripts describe it: face, point size, colour and style flags.
 */
#pragma once
#include <cstdint>
#include <string>

namespace velora {

struct FontSpec {
  std::string face = "MS Sans Serif";
  int size = 8;        // points
  uint32_t color = 0;  // 0x00BBGGRR
  bool bold = false, italic = false, underline = false;
};

}  // namespace velora
