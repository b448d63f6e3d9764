#pragma once
// Points, sizes and rectangles in whole pixels. A rectangle is its left,
// top, width and height, as scripts give them; its right and bottom edges
// lie outside it. Edges are summed in 64 bits, so that no rectangle of far-off
// or huge ints overflows on the way.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velora {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;

  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Size Dimensions() const { return {width, height}; }
  constexpr int64_t Right() const { return int64_t{left} + width; }
  constexpr int64_t Bottom() const { return int64_t{top} + height; }
  // Inverted rectangles are empty too.
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
  // A hit test: all four edges hold the point, the right and bottom ones too.
  constexpr bool Contains(Point p) const {
    return p.x >= left && p.x <= Right() && p.y >= top && p.y <= Bottom();
  }
  // The part both share; {} when they share none.
  constexpr Rect Intersected(const Rect& other) const;
  // The part inside an area of `size` at (0, 0).
  constexpr Rect ClippedTo(Size size) const { return Intersected({0, 0, size.width, size.height}); }

  friend bool operator==(const Rect&, const Rect&) = default;
};

namespace geometry_internal {

// The rectangle between two edges a side, or {} when they do not enclose
// any pixel. Callers pass edges that fit an int whenever they do.
constexpr Rect FromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (left >= right || top >= bottom) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

}  // namespace geometry_internal

constexpr Rect Rect::Intersected(const Rect& other) const {
  return geometry_internal::FromEdges(std::max(left, other.left), std::max(top, other.top),
                                      std::min(Right(), other.Right()),
                                      std::min(Bottom(), other.Bottom()));
}

// Positions from scripts and the configuration are held this far out, well
// beyond any picture, so that a sum of a few of them still fits an int.
constexpr int kMaxCoordinate = 1 << 28;
constexpr int ClampCoordinate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

// A game coordinate enlarged by the monitor's scale factor: truncated toward
// zero and held as ClampCoordinate holds it.
constexpr int ScaleCoordinate(int64_t value, double scale) {
  const double scaled = static_cast<double>(value) * scale;
  return scaled >= kMaxCoordinate    ? kMaxCoordinate
         : scaled <= -kMaxCoordinate ? -kMaxCoordinate
                                     : static_cast<int>(scaled);
}

// As ScaleCoordinate, but to the nearest whole pixel, halves away from zero.
inline int ZoomCoordinate(int64_t value, double scale) {
  const double scaled = std::round(static_cast<double>(value) * scale);
  return scaled >= kMaxCoordinate    ? kMaxCoordinate
         : scaled <= -kMaxCoordinate ? -kMaxCoordinate
                                     : static_cast<int>(scaled);
}

// As Rect::ClippedTo, for a rectangle whose edges are sums that may lie
// beyond int: the part of it inside an area of `size` at (0, 0).
constexpr Rect ClipToArea(int64_t left, int64_t top, int64_t width, int64_t height, Size size) {
  return geometry_internal::FromEdges(std::max<int64_t>(left, 0), std::max<int64_t>(top, 0),
                                      std::min<int64_t>(left + width, size.width),
                                      std::min<int64_t>(top + height, size.height));
}

}  // namespace velora
