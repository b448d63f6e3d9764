// Rectangles cut to each other and to an area at the edges: touching,
// inverted, empty, and at the ends of int.
#include "platform/geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace velora {

// Declared in Rect's namespace so gtest finds it by argument-dependent lookup and prints failing
// Rects as {left, top, width, height}.
static void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

namespace {

TEST(Rect, IntersectionIsThePartBothShare) {
  struct Case {
    const char* name;
    Rect a, b, shared;
  };
  // A rectangle covers left up to but not including left + width, so edges that only touch share
  // nothing. Empty, inverted and disjoint inputs all give the default Rect{}.
  const Case cases[] = {
      {"inside", {2, 3, 5, 4}, {0, 0, 10, 10}, {2, 3, 5, 4}},
      {"overlapping corners", {0, 0, 6, 6}, {4, 5, 6, 6}, {4, 5, 2, 1}},
      {"touching on the right", {0, 0, 5, 5}, {5, 0, 5, 5}, {}},
      {"touching below", {0, 0, 5, 5}, {0, 5, 5, 5}, {}},
      {"apart", {0, 0, 2, 2}, {7, 7, 2, 2}, {}},
      {"inverted", {8, 7, -5, -4}, {0, 0, 10, 10}, {}},
      {"empty", {3, 3, 0, 4}, {0, 0, 10, 10}, {}},
      {"huge from the far left",
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       {-5, -5, 10, 10},
       {-5, -5, 4, 4}},
      {"huge from near the far left",
       {INT_MIN + 10, 0, INT_MAX, 1},
       {-5, 0, 20, 1},
       {-5, 0, 14, 1}},
      {"far right, huge", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, INT_MAX, INT_MAX}, {}},
      {"both reaching past int",
       {INT_MAX - 1, 0, INT_MAX, 1},
       {INT_MAX - 3, 0, 5, 1},
       {INT_MAX - 1, 0, 3, 1}},
      {"both the whole of int",
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Intersected(c.b), c.shared) << c.name;
    // Both orders are checked, so the result does not depend on which rectangle is the receiver.
    EXPECT_EQ(c.b.Intersected(c.a), c.shared) << c.name;
  }
}

// Against a 12 by 10 area, whether the rectangle comes as ints or as 64-bit sums.
TEST(Rect, ClippingKeepsThePartInsideTheArea) {
  constexpr Size kArea{12, 10};
  struct Case {
    const char* name;
    int64_t left, top, width, height;
    Rect inside;
  };
  const Case cases[] = {
      {"inside", 2, 3, 5, 4, {2, 3, 5, 4}},
      {"covering", -5, -5, 30, 30, {0, 0, 12, 10}},
      {"partly left", -3, 2, 6, 4, {0, 2, 3, 4}},
      {"partly below", 2, 8, 4, 6, {2, 8, 4, 2}},
      {"just right", 12, 2, 5, 4, {}},
      {"just below", 2, 10, 4, 5, {}},
      {"ending at the left edge", -4, 0, 4, 4, {}},
      {"inverted", 8, 7, -5, -4, {}},
      {"empty height", 3, 3, 4, 0, {}},
      {"huge size", 0, 0, INT_MAX, INT_MAX, {0, 0, 12, 10}},
      {"huge size from the far left", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {}},
      {"far right and below", INT_MAX, INT_MAX, INT_MAX, INT_MAX, {}},
      {"far left, huge inverted", INT_MIN, 0, INT_MIN, 5, {}},
      {"far right, inverted", INT_MAX, 2, INT_MIN, 4, {}},
      {"partly left, huge", -7, -2, INT_MAX, 6, {0, 0, 12, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipToArea(c.left, c.top, c.width, c.height, kArea), c.inside) << c.name;
    // Every table value fits in int, so the Rect form has to clip the same way.
    const Rect r{static_cast<int>(c.left), static_cast<int>(c.top), static_cast<int>(c.width),
                 static_cast<int>(c.height)};
    EXPECT_EQ(r.ClippedTo(kArea), c.inside) << c.name;
  }
  // Even a huge area holds nothing that starts past INT_MAX.
  EXPECT_EQ(ClipToArea(int64_t{INT_MAX} + 5, 0, 10, 10, {INT_MAX, 10}), Rect{});
  // -2·INT_MAX + 2·INT_MAX + 3 puts the right edge at 3, so only {0, 0, 3, 1} is left, though no
  // input fits in int.
  EXPECT_EQ(ClipToArea(-int64_t{INT_MAX} * 2, 0, int64_t{INT_MAX} * 2 + 3, 1, kArea),
            (Rect{0, 0, 3, 1}));
  EXPECT_EQ((Rect{0, 0, 5, 5}.ClippedTo({0, 0})), Rect{});
}

TEST(Rect, HitTestsHoldAllFourEdges) {
  struct Case {
    Rect area;
    Point at;
    bool hit;
  };
  // Unlike the cut above, Contains takes both far edges: x = 10 + 30 and y = 20 + 40 hit. A
  // zero-size rectangle holds its own corner, and a negative width holds nothing. INT_MIN +
  // INT_MAX = -1 is the last point of the whole-of-int square, so 0 misses.
  const Case cases[] = {
      {{10, 20, 30, 40}, {10, 20}, true},
      {{10, 20, 30, 40}, {40, 60}, true},
      {{10, 20, 30, 40}, {40, 20}, true},
      {{10, 20, 30, 40}, {10, 60}, true},
      {{10, 20, 30, 40}, {9, 30}, false},
      {{10, 20, 30, 40}, {41, 30}, false},
      {{10, 20, 30, 40}, {20, 19}, false},
      {{10, 20, 30, 40}, {20, 61}, false},
      {{5, 5, 0, 0}, {5, 5}, true},
      {{5, 5, -2, 3}, {5, 6}, false},
      {{INT_MAX, 0, INT_MAX, 1}, {INT_MAX, 1}, true},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-1, -1}, true},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, -1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.area.Contains(c.at), c.hit)
        << c.area.left << "," << c.area.top << " " << c.area.width << "x" << c.area.height << " at "
        << c.at.x << "," << c.at.y;
  }
}

}  // namespace
}  // namespace velora
