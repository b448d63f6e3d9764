// Lines, outlines and flood fills drawn pixel by pixel, with the pixel rules
// of a Windows canvas. Each shape is cut to the bitmap before any pixel is
// walked, so far-off coordinates and huge pens cost no more than the rows
// and columns of the bitmap itself.
#include <cmath>
#include <limits>
#include <vector>

#include "platform/bitmap.h"
#include "platform/bitmap_spans.h"

namespace velora {
namespace {

__extension__ using Int128 = __int128;

// Rounds towards minus infinity, whatever the signs.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A run of pixels of one row, both ends included; empty when last < first.
struct Run {
  int64_t first, last;
  bool Empty() const { return last < first; }
};

void FillRun(Bitmap& bitmap, int64_t y, Run run, Color color) {
  if (!run.Empty())
    FillSpan(bitmap, Inside(run.first, y, run.last - run.first + 1, 1, bitmap), color);
}

// Far beyond any bitmap, yet safe to convert and add.
constexpr double kFar = double(int64_t{1} << 40);

// 1-pixel lines -----------------------------------------------------------

// Steps along the longer axis; the other coordinate is the nearest whole
// one, a half rounding back towards the start. Only the steps that land in
// the bitmap's columns (or rows) are walked, from the first of them on.
void ThinLine(Bitmap& bitmap, int x1, int y1, int x2, int y2, Color color) {
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  const bool x_major = std::abs(dx) >= std::abs(dy);
  const int64_t major = x_major ? std::abs(dx) : std::abs(dy);
  const int64_t minor = x_major ? std::abs(dy) : std::abs(dx);
  if (major == 0) return;  // the last pixel is the only one, and it is left out
  const int64_t a0 = x_major ? x1 : y1, m0 = x_major ? y1 : x1;
  const int64_t sa = (x_major ? dx : dy) < 0 ? -1 : 1, sm = (x_major ? dy : dx) < 0 ? -1 : 1;
  const int64_t a_limit = x_major ? bitmap.Width() : bitmap.Height();
  const int64_t m_limit = x_major ? bitmap.Height() : bitmap.Width();
  int64_t first = sa > 0 ? -a0 : a0 - (a_limit - 1);
  int64_t last = sa > 0 ? a_limit - 1 - a0 : a0;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, major - 1);
  if (first > last) return;
  // The minor offset after i steps is floor((2·i·minor + major − 1) / (2·major)).
  const int64_t two_major = 2 * major, two_minor = 2 * minor;
  const Int128 start = Int128(2) * first * minor + major - 1;
  int64_t offset = static_cast<int64_t>(start / two_major);
  int64_t remainder = static_cast<int64_t>(start % two_major);
  const uint32_t pixel = PixelFromColor(color);
  const Rows rows(bitmap);
  for (int64_t i = first; i <= last; ++i) {
    const int64_t a = a0 + sa * i, m = m0 + sm * offset;
    if (m >= 0 && m < m_limit) {
      if (x_major)
        rows[m][a] = pixel;
      else
        rows[a][m] = pixel;
    }
    remainder += two_minor;
    if (remainder >= two_major) remainder -= two_major, ++offset;
  }
}

// Wide lines ----------------------------------------------------------------

// A part of the row that a band covers, in continuous coordinates.
struct Interval {
  double low = kFar, high = -kFar;  // empty
  bool Empty() const { return high < low; }
  void Join(double from, double to) {
    low = std::min(low, from);
    high = std::max(high, to);
  }
};

// The values of X for which low <= p·X + q <= high, q varying from row to
// row: X = (bound − q) / p, worked with the reciprocal once found.
struct Bounds {
  double p, inverse, low, high;
  Bounds(double p, double low, double high)
      : p(p), inverse(p == 0 ? 0 : 1 / p), low(low), high(high) {}
  Interval At(double q) const {
    if (p == 0) return q >= low && q <= high ? Interval{-kFar, kFar} : Interval{};
    const double a = (low - q) * inverse, b = (high - q) * inverse;
    return {std::min(a, b), std::max(a, b)};
  }
};

// Every pixel whose centre lies within width / 2 of the segment: a band
// with round ends. An odd pen is centred on the pixels' centres, an even
// one on their corners, so that a level line is exactly `width` rows thick.
class Band {
 public:
  Band(int x1, int y1, int x2, int y2, int width)
      : r_(width / 2.0),
        shift_(width % 2 ? 0.5 : 0.0),
        ax_(x1 + shift_),
        ay_(y1 + shift_),
        bx_(x2 + shift_),
        by_(y2 + shift_),
        dx_(bx_ - ax_),
        dy_(by_ - ay_),
        length_(std::hypot(dx_, dy_)),
        along_(dx_, 0, length_ * length_),
        across_(dy_, -r_ * length_, r_ * length_) {}

  double Top() const { return std::min(ay_, by_) - r_; }
  double Bottom() const { return std::max(ay_, by_) + r_; }

  Interval Row(double cy) const {
    Interval row;
    Disc(ax_, ay_, cy, row);
    Disc(bx_, by_, cy, row);
    if (length_ > 0) {
      // Along the segment, and no farther than r from its line.
      const Interval a = along_.At((cy - ay_) * dy_ - ax_ * dx_);
      const Interval b = across_.At(-ax_ * dy_ - (cy - ay_) * dx_);
      const double low = std::max(a.low, b.low), high = std::min(a.high, b.high);
      if (low <= high) row.Join(low, high);
    }
    return row;
  }

 private:
  void Disc(double cx, double cy, double y, Interval& row) const {
    const double h = r_ * r_ - (y - cy) * (y - cy);
    if (h < 0) return;
    const double half = std::sqrt(h);
    row.Join(cx - half, cx + half);
  }

  double r_, shift_, ax_, ay_, bx_, by_, dx_, dy_, length_;
  Bounds along_, across_;
};

void WideLine(Bitmap& bitmap, int x1, int y1, int x2, int y2, Color color, int width) {
  const Band band(x1, y1, x2, y2, width);
  const int64_t top = static_cast<int64_t>(std::max(band.Top() - 1, 0.0));
  const int64_t bottom =
      static_cast<int64_t>(std::min(band.Bottom() + 1, double(bitmap.Height() - 1)));
  const uint32_t pixel = PixelFromColor(color);
  const double right_limit = bitmap.Width() - 1;
  const Rows rows(bitmap);
  for (int64_t y = top; y <= bottom; ++y) {
    const Interval row = band.Row(y + 0.5);
    // Pixels whose centres lie in the row's part.
    const double first = std::max(std::ceil(row.low - 0.5), 0.0);
    const double last = std::min(std::floor(row.high - 0.5), right_limit);
    if (last < first) continue;
    uint32_t* line = rows[y];
    std::fill(line + static_cast<int>(first), line + static_cast<int>(last) + 1, pixel);
  }
}

// Ellipses ------------------------------------------------------------------

// Two corners in either order, as a half-open box.
struct Box {
  int64_t left, top, right, bottom;
  bool Empty() const { return right <= left || bottom <= top; }
};
Box Corners(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The pixels of a row whose centres lie within `half` of the middle at
// twice_middle / 2, both counted in pixels from pixel 0's centre. Worked in
// whole half pixels, so that a shape's two sides always mirror each other.
Run CentredRun(int64_t twice_middle, double half) {
  if (half < 0) return {0, -1};
  const int64_t reach = static_cast<int64_t>(std::floor(std::min(2 * half, kFar)));
  return {FloorDiv(twice_middle - reach + 1, 2), FloorDiv(twice_middle + reach, 2)};
}

// An ellipse of radii a and b about the middle of a box: the half-width of
// its row whose centre lies `twice_dy` / 2 from the middle, or < 0 for none.
double HalfWidth(double a, double b, int64_t twice_dy) {
  if (a < 0 || b < 0) return -1;
  const double dy = twice_dy / 2.0;
  if (b == 0) return dy == 0 ? a : -1;
  const double t = (dy / b) * (dy / b);
  return t > 1 ? -1 : a * std::sqrt(1 - t);
}

struct EllipseRows {
  Box box;
  int64_t twice_mx, twice_my;  // the middle, in half pixels
  double ra, rb;               // radii through the outermost pixels' centres
  explicit EllipseRows(Box b)
      : box(b),
        twice_mx(b.left + b.right - 1),
        twice_my(b.top + b.bottom - 1),
        ra((b.right - b.left - 1) / 2.0),
        rb((b.bottom - b.top - 1) / 2.0) {}
  Run Row(int64_t y, double grow) const {
    return CentredRun(twice_mx, HalfWidth(ra + grow, rb + grow, 2 * y - twice_my));
  }
};

// A thin outline: the pixels of the filled ellipse that have a side
// neighbour outside it.
void ThinEllipse(Bitmap& bitmap, const EllipseRows& e, Color color) {
  const int64_t top = std::max<int64_t>(e.box.top, 0);
  const int64_t bottom = std::min<int64_t>(e.box.bottom, bitmap.Height());
  for (int64_t y = top; y < bottom; ++y) {
    const Run row = e.Row(y, 0.5), above = e.Row(y - 1, 0.5), below = e.Row(y + 1, 0.5);
    if (row.Empty()) continue;
    const Run inner{std::max({above.first, below.first, row.first + 1}),
                    std::min({above.last, below.last, row.last - 1})};
    if (above.Empty() || below.Empty() || inner.Empty()) {
      FillRun(bitmap, y, row, color);
      continue;
    }
    FillRun(bitmap, y, {row.first, inner.first - 1}, color);
    FillRun(bitmap, y, {inner.last + 1, row.last}, color);
  }
}

// A ring between the 1-pixel outline grown and shrunk by half the pen.
void WideEllipse(Bitmap& bitmap, const EllipseRows& e, Color color, int width) {
  const double half = width / 2.0;
  const int64_t top = std::max<int64_t>(e.box.top - width, 0);
  const int64_t bottom = std::min<int64_t>(e.box.bottom + width, bitmap.Height());
  for (int64_t y = top; y < bottom; ++y) {
    const Run outer = e.Row(y, half), inner = e.Row(y, -half);
    if (outer.Empty()) continue;
    if (inner.Empty()) {
      FillRun(bitmap, y, outer, color);
      continue;
    }
    FillRun(bitmap, y, {outer.first, inner.first - 1}, color);
    FillRun(bitmap, y, {inner.last + 1, outer.last}, color);
  }
}

}  // namespace

void Bitmap::DrawLine(int x1, int y1, int x2, int y2, Color color, int width) {
  if (IsEmpty()) return;
  if (width <= 1)
    ThinLine(*this, x1, y1, x2, y2, color);
  else
    WideLine(*this, x1, y1, x2, y2, color, width);
}

void Bitmap::MoveTo(int x, int y) {
  pen.x = x;
  pen.y = y;
}

void Bitmap::LineTo(int x, int y, Color color) {
  DrawLine(pen.x, pen.y, x, y, color, pen.width);
  MoveTo(x, y);
}

void Bitmap::DrawRectangle(int x1, int y1, int x2, int y2, Color color, int pen_width) {
  const Box box = Corners(x1, y1, x2, y2);
  if (box.Empty()) return;
  const int width = std::max(pen_width, 1), grow = width / 2;
  FrameSpan(*this, box.left - grow, box.top - grow, box.right - box.left + 2 * grow,
            box.bottom - box.top + 2 * grow, color, width);
}

void Bitmap::DrawEllipse(int x1, int y1, int x2, int y2, Color color, int pen_width) {
  const Box box = Corners(x1, y1, x2, y2);
  if (IsEmpty() || box.Empty()) return;
  const EllipseRows rows(box);
  if (pen_width <= 1)
    ThinEllipse(*this, rows, color);
  else
    WideEllipse(*this, rows, color, pen_width);
}

// Runs of the region's colour are filled a row at a time; the rows above
// and below each run are searched for more, which wait on a heap stack, so
// that no area is too large.
void Bitmap::FloodFill(int x, int y) {
  if (!Contains(x, y)) return;
  const uint32_t fill = PixelFromColor(brush), region = ScanLine(y)[x] | 0xFF000000u;
  if (region == fill) return;
  auto in_region = [region](uint32_t p) { return (p | 0xFF000000u) == region; };
  const int width = Width(), height = Height();
  struct Seed {
    int x, y;
  };
  std::vector<Seed> seeds{{x, y}};
  while (!seeds.empty()) {
    const Seed s = seeds.back();
    seeds.pop_back();
    uint32_t* row = ScanLine(s.y);
    if (!in_region(row[s.x])) continue;
    int left = s.x, right = s.x;
    while (left > 0 && in_region(row[left - 1])) --left;
    while (right + 1 < width && in_region(row[right + 1])) ++right;
    std::fill(row + left, row + right + 1, fill);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      const uint32_t* next = ScanLine(ny);
      for (int i = left; i <= right; ++i) {
        if (!in_region(next[i])) continue;
        seeds.push_back({i, ny});
        while (i <= right && in_region(next[i])) ++i;
      }
    }
  }
}

}  // namespace velora
