#include "view/effects.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace velora {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The pixels are changed row by row with a plain loop over each row's part,
// which the compiler turns into vector code.
template <class Change>
void ForEachPixel(Bitmap& surface, const Rect& inside, Change change) {
  for (int y = inside.top; y < inside.Bottom(); ++y) {
    uint32_t* row = surface.ScanLine(y) + inside.left;
    for (int i = 0; i < inside.width; ++i) row[i] = change(row[i]);
  }
}

// Luma in hundredths rounded to a whole value, halves to even. The sum is
// at most 25500, where (h * 5243) >> 19 is exactly h / 100.
inline uint32_t Luma(uint32_t p) {
  const uint32_t hundredths = 30 * ((p >> 16) & 0xFF) + 59 * ((p >> 8) & 0xFF) + 11 * (p & 0xFF);
  const uint32_t whole = (hundredths * 5243) >> 19;
  const uint32_t rest = hundredths - whole * 100;
  return whole + ((rest > 50) | ((rest == 50) & whole));
}

inline uint32_t Capped(int c, int low, int high) {
  return static_cast<uint32_t>(std::clamp(c, low, high));
}

void Grey(Bitmap& surface, const Rect& inside, int level) {
  // A level beyond ±255 saturates every pixel as ±255 does.
  const int add = std::clamp(level, -255, 255);
  ForEachPixel(surface, inside, [add](uint32_t p) {
    const uint32_t v = Capped(static_cast<int>(Luma(p)) + add, 0, 255);
    return kOpaque | (v * 0x010101u);
  });
}

void Tint(Bitmap& surface, const Rect& inside, int32_t colour, int level) {
  const int top_r = std::min((colour >> 16) & 0x7FFF, 255);
  const int top_g = (colour >> 8) & 0xFF, top_b = colour & 0xFF;
  // Without a positive level nothing is lifted; a bound below 0 lifts nothing.
  auto floor_of = [level](int top) { return level > 0 ? std::max(top - level, 0) : 0; };
  const int low_r = floor_of(top_r), low_g = floor_of(top_g), low_b = floor_of(top_b);
  ForEachPixel(surface, inside, [=](uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return kOpaque | (Capped(r, low_r, top_r) << 16) | (Capped(g, low_g, top_g) << 8) |
           Capped(b, low_b, top_b);
  });
}

inline uint32_t Negative(uint32_t c) {
  return c <= 127 ? c + 128 : 256 - c;
}

// Pixels for the rows or columns of a scroll: from `source` when it lies
// inside the surface's part of the region, else the fill colour.
void CopyOrFill(uint32_t* to, const uint32_t* from, bool inside, int count, uint32_t fill) {
  if (inside)
    std::memmove(to, from, sizeof(uint32_t) * static_cast<size_t>(count));
  else
    std::fill_n(to, count, fill);
}

void ScrollRows(Bitmap& surface, const Rect& region, const Rect& inside, int step, bool up,
                bool wrap, uint32_t fill) {
  // The rows as they were: a row may be read after it was written.
  const size_t width = static_cast<size_t>(inside.width);
  std::vector<uint32_t> before(width * static_cast<size_t>(inside.height));
  for (int y = inside.top; y < inside.Bottom(); ++y)
    std::memcpy(&before[(y - inside.top) * width], surface.ScanLine(y) + inside.left,
                width * sizeof(uint32_t));
  for (int y = inside.top; y < inside.Bottom(); ++y) {
    int64_t from = up ? int64_t{y} + step : int64_t{y} - step;
    if (wrap && from >= region.Bottom()) from -= region.height;
    const bool kept = from >= inside.top && from < inside.Bottom();
    CopyOrFill(surface.ScanLine(y) + inside.left,
               kept ? &before[(from - inside.top) * width] : nullptr, kept, inside.width, fill);
  }
}

void ScrollColumns(Bitmap& surface, const Rect& inside, int step, bool left, uint32_t fill) {
  const int moved = std::max(inside.width - step, 0), gap = inside.width - moved;
  for (int y = inside.top; y < inside.Bottom(); ++y) {
    uint32_t* row = surface.ScanLine(y) + inside.left;
    if (left) {
      CopyOrFill(row, row + gap, true, moved, fill);
      CopyOrFill(row + moved, nullptr, false, gap, fill);
    } else {
      CopyOrFill(row + gap, row, true, moved, fill);
      CopyOrFill(row, nullptr, false, gap, fill);
    }
  }
}

}  // namespace

Rect RegionOn(const Rect& region, Size surface) {
  Rect whole = region;
  if (whole.width == 0) whole.width = surface.width;
  if (whole.height == 0) whole.height = surface.height;
  return whole.ClippedTo(surface);
}

void TintFilter(Bitmap& surface, const Rect& region, int32_t colour, int level) {
  const Rect inside = RegionOn(region, surface.Dimensions());
  if (inside.IsEmpty()) return;
  if (colour == 0)
    Grey(surface, inside, level);
  else if (colour > 0)
    Tint(surface, inside, colour, level);
}

void NegativeFilter(Bitmap& surface, const Rect& region) {
  const Rect inside = RegionOn(region, surface.Dimensions());
  if (inside.IsEmpty()) return;
  ForEachPixel(surface, inside, [](uint32_t p) {
    return kOpaque | (Negative((p >> 16) & 0xFF) << 16) | (Negative((p >> 8) & 0xFF) << 8) |
           Negative(p & 0xFF);
  });
}

void FlipSurface(Bitmap& surface, FlipDirection direction) {
  const int width = surface.Width(), height = surface.Height();
  if (direction == FlipDirection::kHorizontal) {
    for (int y = 0; y < height; ++y) std::reverse(surface.ScanLine(y), surface.ScanLine(y) + width);
    return;
  }
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(surface.ScanLine(y), surface.ScanLine(y) + width,
                     surface.ScanLine(height - 1 - y));
}

void ScrollRegion(Bitmap& surface, ScrollDirection direction, const Rect& region, int step,
                  bool wrap, Color fill) {
  const Rect inside = region.ClippedTo(surface.Dimensions());
  if (inside.IsEmpty() || step <= 0) return;
  const uint32_t pixel = PixelFromColor(fill);
  switch (direction) {
    case ScrollDirection::kUp:
      if (wrap) step %= region.height;
      return ScrollRows(surface, region, inside, std::min(step, region.height), true, wrap, pixel);
    case ScrollDirection::kDown:
      return ScrollRows(surface, region, inside, std::min(step, region.height), false, false,
                        pixel);
    case ScrollDirection::kLeft:
    case ScrollDirection::kRight:
      // Columns move within the surface's part of each row.
      return ScrollColumns(surface, inside, std::min(step, region.width),
                           direction == ScrollDirection::kLeft, pixel);
  }
}

}  // namespace velora
