#pragma once
// Colours as the game computes them, apart from the pictures they paint, so
// that what only reads a colour needs no picture code.
#include <cstdint>

namespace velora {

// A colour as the game computes it: 0x00BBGGRR.
using Color = uint32_t;
constexpr Color kColorKey = 0xFF00FF;  // magenta: see-through in loaded pictures
constexpr Color kWhite = 0xFFFFFF;
// What reading a pixel outside a picture gives: no colour at all.
constexpr Color kInvalidColor = 0xFFFFFFFF;

}  // namespace velora
