#pragma once
// Changes to what a surface already shows: colour filters, the negative,
// mirroring and scrolling, done in place over the surface's rows.
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace velora {

// A region as scripts give it, inside the surface: a width or height of 0
// is the surface's whole width or height; a negative one is no region.
Rect RegionOn(const Rect& region, Size surface);

// `colour` is 0xRRGGBB. Black turns the region grey (0.3 red + 0.59 green +
// 0.11 blue, rounded half to even) and adds `level`, saturating. Any other
// colour caps each channel at the colour's, and a positive level also lifts
// it to at least the colour's less `level`.
void TintFilter(Bitmap& surface, const Rect& region, int32_t colour, int level);
// The player's own negative: a channel c becomes c + 128 up to 127 and
// 256 - c from 128, so mid-grey stays as it is.
void NegativeFilter(Bitmap& surface, const Rect& region);

enum class FlipDirection { kHorizontal, kVertical };
void FlipSurface(Bitmap& surface, FlipDirection direction);

enum class ScrollDirection { kUp, kDown, kLeft, kRight };
// Moves the region's pixels `step` pixels and fills the strip left behind
// with `fill`. With `wrap` an upward scroll rotates: the rows leaving at the
// top come in at the bottom. Pixels that would come from outside the
// surface are `fill`, as if the surface went on in that colour.
void ScrollRegion(Bitmap& surface, ScrollDirection direction, const Rect& region, int step,
                  bool wrap, Color fill);

}  // namespace velora
