#include "view/effects.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace velora {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The pixels are changed row by row with a plain loop over each row's part,
// which the compiler turns into vector code.
// The bounds are copied first: a pixel written through the row may alias an
// int of the rectangle, which would keep the compiler from vectorising.
template <class Change>
void ForEachPixel(Bitmap& surface, const Rect& inside, Change change) {
  const int left = inside.left, width = inside.width, bottom = static_cast<int>(inside.Bottom());
  for (int y = inside.top; y < bottom; ++y) {
    uint32_t* row = surface.ScanLine(y) + left;
    for (int i = 0; i < width; ++i) row[i] = change(row[i]);
  }
}

// Luma in hundredths, in whole numbers so that halves are exact, rounded
// to a whole value, halves to even.
inline uint32_t Luma(uint32_t p) {
  const uint32_t hundredths = 30 * ((p >> 16) & 0xFF) + 59 * ((p >> 8) & 0xFF) + 11 * (p & 0xFF);
  const uint32_t whole = hundredths / 100;
  const uint32_t rest = hundredths - whole * 100;
  return whole + ((rest > 50) | ((rest == 50) & whole));
}

inline uint32_t Capped(int c, int low, int high) {
  return static_cast<uint32_t>(std::clamp(c, low, high));
}

// Channels and their bounds as bytes, which vector code limits a byte a lane.
inline uint32_t Limited(uint32_t c, uint8_t low, uint8_t high) {
  return std::max(std::min(static_cast<uint8_t>(c), high), low);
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
  const auto byte = [](int value) { return static_cast<uint8_t>(value); };
  const int red = std::min((colour >> 16) & 0x7FFF, 255);
  const uint8_t top_r = byte(red), top_g = byte(colour >> 8), top_b = byte(colour);
  // Without a positive level nothing is lifted; a bound below 0 lifts nothing.
  auto floor_of = [&](uint8_t top) { return byte(level > 0 ? std::max(top - level, 0) : 0); };
  const uint8_t low_r = floor_of(top_r), low_g = floor_of(top_g), low_b = floor_of(top_b);
  ForEachPixel(surface, inside, [=](uint32_t p) {
    return kOpaque | (Limited(p >> 16, low_r, top_r) << 16) | (Limited(p >> 8, low_g, top_g) << 8) |
           Limited(p, low_b, top_b);
  });
}

inline uint32_t Negative(uint32_t c) {
  return c <= 127 ? c + 128 : 256 - c;
}

// Pixels for the rows or columns of a scroll: copied from `from`, or the
// fill colour where there is nothing to copy.
void CopyOrFill(uint32_t* to, const uint32_t* from, int count, uint32_t fill) {
  if (from)
    std::memmove(to, from, sizeof(uint32_t) * static_cast<size_t>(count));
  else
    std::fill_n(to, count, fill);
}

// Upward rows are written top to bottom and downward ones bottom to top, so
// that each row is read before it is written over; only the rows that wrap
// round to the bottom are kept aside first.
void ScrollRows(Bitmap& surface, const Rect& region, const Rect& inside, int step, bool up,
                bool wrap, uint32_t fill) {
  const int top = inside.top, bottom = static_cast<int>(inside.Bottom());
  const size_t width = static_cast<size_t>(inside.width);
  const int kept_end =
      wrap ? static_cast<int>(std::min<int64_t>(int64_t{region.top} + step, bottom)) : top;
  std::vector<uint32_t> kept(width * static_cast<size_t>(std::max(kept_end - top, 0)));
  for (int y = top; y < kept_end; ++y)
    std::memcpy(&kept[(y - top) * width], surface.ScanLine(y) + inside.left,
                width * sizeof(uint32_t));
  for (int i = 0; i < bottom - top; ++i) {
    const int y = up ? top + i : bottom - 1 - i;
    int64_t from = up ? int64_t{y} + step : int64_t{y} - step;
    if (wrap && from >= region.Bottom()) from -= region.height;
    const uint32_t* source = nullptr;
    if (from >= top && from < bottom)
      source = up && from < y ? &kept[(from - top) * width]
                              : surface.ScanLine(static_cast<int>(from)) + inside.left;
    CopyOrFill(surface.ScanLine(y) + inside.left, source, inside.width, fill);
  }
}

void ScrollColumns(Bitmap& surface, const Rect& inside, int step, bool left, uint32_t fill) {
  const int moved = std::max(inside.width - step, 0), gap = inside.width - moved;
  for (int y = inside.top; y < inside.Bottom(); ++y) {
    uint32_t* row = surface.ScanLine(y) + inside.left;
    if (left) {
      CopyOrFill(row, row + gap, moved, fill);
      CopyOrFill(row + moved, nullptr, gap, fill);
    } else {
      CopyOrFill(row + gap, row, moved, fill);
      CopyOrFill(row, nullptr, gap, fill);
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
