#pragma once
// Inside the platform layer only: the clipping that every drawing on a
// bitmap goes through, in 64-bit arithmetic so that no far-off rectangle
// overflows on the way.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"

namespace velora {

// The part of a rectangle that lies inside a bitmap, in the bitmap's pixels;
// empty when the rectangle is wholly outside, inverted or empty.
inline Rect Inside(int64_t x, int64_t y, int64_t width, int64_t height, const Bitmap& bitmap) {
  return ClipToArea(x, y, width, height, bitmap.Dimensions());
}

// A bitmap's rows for writing, found once: the toolkit checks the picture
// for sharing each time it is asked for a row. Only for a bitmap with rows.
class Rows {
 public:
  explicit Rows(Bitmap& bitmap)
      : first_(bitmap.ScanLine(0)),
        stride_(bitmap.Height() > 1 ? bitmap.ScanLine(1) - first_ : 0) {}
  uint32_t* operator[](int64_t y) const { return first_ + y * stride_; }

 private:
  uint32_t* first_;
  ptrdiff_t stride_;
};

// Fills a rectangle that lies inside the bitmap.
inline void FillSpan(Bitmap& bitmap, const Rect& s, Color c) {
  if (s.IsEmpty()) return;
  const uint32_t pixel = PixelFromColor(c);
  const Rows rows(bitmap);
  for (int row = s.top; row < s.Bottom(); ++row)
    std::fill(rows[row] + s.left, rows[row] + s.Right(), pixel);
}

// A rectangle outline with the pen inside the bounds: each side a band.
void FrameSpan(Bitmap& bitmap, int64_t x, int64_t y, int64_t width, int64_t height, Color color,
               int pen_width);

}  // namespace velora
