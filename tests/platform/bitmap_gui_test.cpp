// Every drawing operation against one table of rectangles: inside, partly
// and wholly outside on each side, inverted, empty and huge.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/fixtures.h"

namespace velora {
namespace {

constexpr int kWidth = 12, kHeight = 10;
constexpr Color kBase = 0x101010, kInk = 0x2080F0;

struct RectCase {
  const char* name;
  int x, y, w, h;
};
constexpr RectCase kRects[] = {
    {"inside", 2, 3, 5, 4},
    {"covering", -5, -5, 30, 30},
    {"partly left", -3, 2, 6, 4},
    {"partly above", 2, -3, 4, 6},
    {"partly right", 8, 2, 6, 4},
    {"partly below", 2, 8, 4, 6},
    {"wholly left", -20, 2, 5, 4},
    {"wholly above", 2, -20, 4, 5},
    {"just right", kWidth, 2, 5, 4},
    {"wholly right", kWidth + 1, 0, 10, 10},
    {"just below", 2, kHeight, 4, 5},
    {"wholly below", 0, kHeight + 1, 10, 10},
    {"inverted", 8, 7, -5, -4},
    {"inverted width", 8, 2, -5, 4},
    {"empty", 3, 3, 0, 0},
    {"empty width", 3, 3, 0, 4},
    {"huge size", 0, 0, INT_MAX, INT_MAX},
    {"huge size from far left", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    {"far right and below", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    {"far left, huge inverted", INT_MIN, 0, INT_MIN, 5},
    {"far right, inverted", INT_MAX, 2, INT_MIN, 4},
    {"partly left, huge", -7, -2, INT_MAX, 6},
};

bool Within(int64_t p, int64_t start, int64_t length) {
  return p >= start && p < start + length;
}

std::string Describe(const RectCase& r) {
  return std::string(r.name) + " (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
         std::to_string(r.w) + ", " + std::to_string(r.h) + ")";
}

// A base bitmap, an operation on it, and which pixels it must have inked.
void ExpectInked(const RectCase& r, const std::function<void(Bitmap&)>& draw,
                 const std::function<bool(int, int)>& inked) {
  Bitmap b(kWidth, kHeight);
  b.Fill(kBase);
  draw(b);
  ASSERT_EQ(b.Width(), kWidth);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(b.Pixel(x, y), inked(x, y) ? kInk : kBase)
          << Describe(r) << " at " << x << "," << y;
}

Bitmap Solid(int width, int height, Color c) {
  Bitmap b(width, height);
  b.Fill(c);
  return b;
}

TEST(BitmapClipping, FillsAndFramesInkOnlyTheRectanglesPartInside) {
  for (const RectCase& r : kRects) {
    const Rect area{r.x, r.y, r.w, r.h};
    auto inside = [&](int x, int y) { return Within(x, r.x, r.w) && Within(y, r.y, r.h); };
    ExpectInked(
        r, [&](Bitmap& b) { b.FillRect(area, kInk); }, inside);
    for (int pen : {1, 2}) {
      auto on_frame = [&](int x, int y) {
        return inside(x, y) && (!Within(x, int64_t{r.x} + pen, int64_t{r.w} - 2 * pen) ||
                                !Within(y, int64_t{r.y} + pen, int64_t{r.h} - 2 * pen));
      };
      ExpectInked(
          r, [&](Bitmap& b) { b.FrameRect(area, kInk, pen); }, on_frame);
    }
  }
}

TEST(BitmapClipping, StretchedPicturesCoverOnlyTheRectanglesPartInside) {
  const Bitmap source = Solid(3, 2, kInk);
  for (const RectCase& r : kRects) {
    const Rect place{r.x, r.y, r.w, r.h};
    auto inside = [&](int x, int y) { return Within(x, r.x, r.w) && Within(y, r.y, r.h); };
    ExpectInked(
        r, [&](Bitmap& b) { b.StretchDraw(source, place); }, inside);
    ExpectInked(
        r, [&](Bitmap& b) { b.StretchDrawKeyed(source, place); }, inside);
  }
}

// A partly outside stretch draws what the same stretch does where it fits.
TEST(BitmapClipping, ClippedStretchMatchesTheWholeStretch) {
  Bitmap source(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      source.SetPixel(x, y, static_cast<Color>(0x102030 * (1 + x + 4 * y)));
  Bitmap whole(20, 17);
  whole.StretchDraw(source, {0, 0, 20, 17});
  for (const auto& [x, y] : {std::pair{-5, -3}, {-13, 0}, {0, -9}, {3, 2}}) {
    Bitmap part(kWidth, kHeight);
    part.StretchDraw(source, {x, y, 20, 17});
    for (int py = 0; py < kHeight; ++py)
      for (int px = 0; px < kWidth; ++px)
        if (Within(px - x, 0, 20) && Within(py - y, 0, 17)) {
          ASSERT_EQ(part.Pixel(px, py), whole.Pixel(px - x, py - y))
              << x << "," << y << " at " << px << "," << py;
        }
  }
}

TEST(BitmapClipping, PlacedPicturesCoverOnlyTheirPartInside) {
  for (const RectCase& r : kRects) {
    // The rectangle gives the place; a picture has a real size.
    const int w = std::clamp(r.w, 1, 30), h = std::clamp(r.h, 1, 30);
    const Bitmap source = Solid(w, h, kInk);
    const Rect place{r.x, r.y, w, h};
    const Point at = place.TopLeft();
    auto inside = [&](int x, int y) { return Within(x, r.x, w) && Within(y, r.y, h); };
    ExpectInked(
        r, [&](Bitmap& b) { b.Draw(source, at); }, inside);
    ExpectInked(
        r, [&](Bitmap& b) { b.DrawKeyed(source, at); }, inside);
    ExpectInked(
        r, [&](Bitmap& b) { b.StretchDrawKeyed(source, place); }, inside);
    ExpectInked(
        r, [&](Bitmap& b) { b.SetPixel(r.x, r.y, kInk); },
        [&](int x, int y) { return x == r.x && y == r.y; });
  }
}

// Every pixel tells where it lies, except magenta ones on every fourth
// diagonal.
Bitmap Coded(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      b.SetPixel(x, y, (x + y) % 4 == 0 ? kColorKey : Color(0x400000 | (y + 1) << 8 | (x + 1)));
  return b;
}

// Parts of a picture placed at a point: only what lies inside both the part,
// the source and the target lands, each pixel from its place in the source;
// keyed, magenta is left out.
TEST(BitmapClipping, PartsLandWhereTheyLieInBothBitmaps) {
  // Larger than the target, so that some parts replace all of it.
  const Bitmap source = Coded(kWidth + 3, kHeight + 2);
  const Point kAts[] = {
      {0, 0}, {3, 2}, {-4, -3}, {kWidth - 2, kHeight - 1}, {-5, -5}, {INT_MIN, INT_MAX}};
  for (const RectCase& r : kRects) {
    for (const Point at : kAts) {
      for (const bool keyed : {false, true}) {
        Bitmap b = Solid(kWidth, kHeight, kBase);
        const Rect part{r.x, r.y, r.w, r.h};
        keyed ? b.DrawPartKeyed(source, part, at) : b.DrawPart(source, part, at);
        for (int y = 0; y < kHeight; ++y) {
          for (int x = 0; x < kWidth; ++x) {
            const int64_t sx = int64_t{x} - at.x + r.x, sy = int64_t{y} - at.y + r.y;
            const bool lands = Within(sx, r.x, r.w) && Within(sy, r.y, r.h) &&
                               Within(sx, 0, source.Width()) && Within(sy, 0, source.Height());
            const Color from = lands ? source.Pixel(int(sx), int(sy)) : kBase;
            ASSERT_EQ(b.Pixel(x, y), keyed && from == kColorKey ? kBase : from)
                << Describe(r) << " to " << at.x << "," << at.y << (keyed ? " keyed" : "") << " at "
                << x << "," << y;
          }
        }
      }
    }
  }
}

// A shifted area takes its pixels from inside itself; the rest of the
// bitmap, and what the move uncovers, stay as they were.
TEST(BitmapClipping, ShiftedAreasMoveOnlyWithinThemselves) {
  const Bitmap before = Coded(kWidth, kHeight);
  const Point kSteps[] = {{0, -3},           {0, 3}, {-4, 0},     {4, 0},        {2, -1},
                          {-1, 2},           {0, 0}, {kWidth, 0}, {0, -kHeight}, {INT_MAX, 0},
                          {INT_MIN, INT_MIN}};
  for (const RectCase& r : kRects) {
    for (const Point step : kSteps) {
      Bitmap b = before;
      b.ShiftArea({r.x, r.y, r.w, r.h}, step.x, step.y);
      const auto in_area = [&](int64_t x, int64_t y) {
        return Within(x, r.x, r.w) && Within(y, r.y, r.h) && Within(x, 0, kWidth) &&
               Within(y, 0, kHeight);
      };
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const int64_t fx = int64_t{x} - step.x, fy = int64_t{y} - step.y;
          const Color expected = in_area(x, y) && in_area(fx, fy) ? before.Pixel(int(fx), int(fy))
                                                                  : before.Pixel(x, y);
          ASSERT_EQ(b.Pixel(x, y), expected)
              << Describe(r) << " by " << step.x << "," << step.y << " at " << x << "," << y;
        }
      }
    }
  }
}

// Lines and texts: nothing is drawn away from where they lie, and one that
// reaches into the bitmap is drawn there.
TEST(BitmapClipping, LinesAndTextsStayWhereTheyLie) {
  const FontSpec font{"Sans", 8, kInk};
  const Bitmap::Extent extent = Bitmap::TextExtent("MW", font);
  for (const RectCase& r : kRects) {
    const int64_t x2 = int64_t{r.x} + r.w;
    const int end = static_cast<int>(std::clamp<int64_t>(x2, INT_MIN, INT_MAX));
    const bool line_visible = Within(r.y, 0, kHeight) && std::max<int64_t>(r.x, end) >= 0 &&
                              std::min<int64_t>(r.x, end) < kWidth;
    Bitmap b(kWidth, kHeight);
    b.Fill(kBase);
    b.DrawLine(r.x, r.y, end, r.y, kInk);
    bool drawn = false;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (b.Pixel(x, y) == kBase) continue;
        drawn = true;
        ASSERT_TRUE(std::abs(y - int64_t{r.y}) <= 1) << Describe(r) << " at " << x << "," << y;
      }
    if (r.x != end) {
      EXPECT_EQ(drawn, line_visible) << Describe(r);  // a point may show or not
    }
    EXPECT_TRUE(line_visible || !drawn) << Describe(r);

    b.Fill(kBase);
    b.DrawText(r.x, r.y, "MW", font);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (b.Pixel(x, y) != kBase) {
          ASSERT_TRUE(Within(x, int64_t{r.x} - 2, extent.width + 4) &&
                      Within(y, r.y, extent.height))
              << Describe(r) << " at " << x << "," << y;
        }
  }
}

// A picture handed to a control shares its pixels; filling either copy
// leaves the other as it was.
TEST(BitmapSharing, AFillLeavesTheOtherOwnerAlone) {
  Bitmap shown(8, 4);
  shown.Fill(0x112233);
  Bitmap backing = shown;
  backing.Fill(0x445566);
  EXPECT_EQ(shown.Pixel(7, 3), 0x112233u);
  EXPECT_EQ(backing.Pixel(0, 0), 0x445566u);
  EXPECT_EQ(backing.Width(), 8);
  EXPECT_EQ(backing.Height(), 4);
  shown.Fill(0x778899);
  EXPECT_EQ(backing.Pixel(3, 2), 0x445566u);
}

// A copy holds the very pixels of its original until either is drawn on,
// whichever way; equal pixels of two pictures are not shared ones.
TEST(BitmapSharing, ACopySharesItsPixelsUntilEitherIsDrawnOn) {
  const std::pair<const char*, std::function<void(Bitmap&)>> kDrawings[] = {
      {"pixel", [](Bitmap& b) { b.SetPixel(1, 1, 0x445566); }},
      {"fill in the same colour", [](Bitmap& b) { b.Fill(0x112233); }},
      {"rectangle",
       [](Bitmap& b) {
         b.FillRect({0, 0, 2, 2}, 0x445566);
       }},
      {"line", [](Bitmap& b) { b.DrawLine(0, 0, 5, 3, 0x445566); }},
      {"text",
       [](Bitmap& b) {
         b.DrawText(0, 0, "a", FontSpec{"Arial", 8, 0x445566});
       }},
      {"scan line", [](Bitmap& b) { b.ScanLine(2)[3] = 0; }},
      {"part over all of it",
       [](Bitmap& b) {
         b.DrawPart(Solid(9, 5, 0x445566), {1, 1, 8, 4}, {});
       }},
      {"keyed part",
       [](Bitmap& b) {
         b.DrawPartKeyed(Solid(2, 2, 0x445566), {0, 0, 2, 2}, {});
       }},
      {"shifted area",
       [](Bitmap& b) {
         b.ShiftArea({0, 0, 8, 4}, 1, 0);
       }},
  };
  for (const auto& [name, draw] : kDrawings) {
    for (const bool on_copy : {false, true}) {
      Bitmap original = Solid(8, 4, 0x112233);
      Bitmap copy = original;
      ASSERT_TRUE(copy.SharesPixelsWith(original)) << name;
      draw(on_copy ? copy : original);
      EXPECT_FALSE(copy.SharesPixelsWith(original)) << name << (on_copy ? " on the copy" : "");
      EXPECT_TRUE((on_copy ? original : copy).IsFilledWith(0x112233)) << name;
    }
  }
  EXPECT_FALSE(Solid(8, 4, 0x112233).SharesPixelsWith(Solid(8, 4, 0x112233)));
  Bitmap placed(8, 4);
  const Bitmap picture = Solid(8, 4, 0x112233);
  placed.Draw(picture, {0, 0});  // the whole of it: taken, not copied
  EXPECT_TRUE(placed.SharesPixelsWith(picture));
}

TEST(BitmapSharing, FilledWithOneColourOnlyWhenEveryPixelHasIt) {
  Bitmap last_differs = Solid(7, 5, 0x112233);
  last_differs.SetPixel(6, 4, 0x112234);
  const struct {
    const char* name;
    Bitmap bitmap;
    bool filled;
  } kCases[] = {
      {"filled", Solid(7, 5, 0x112233), true},
      {"another colour", Solid(7, 5, 0x332211), false},
      {"last pixel differs", last_differs, false},
      {"empty", Bitmap(), false},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.bitmap.IsFilledWith(0x112233), c.filled) << c.name;
}

// A map picture survives a save and a load pixel for pixel, as 24 bits a
// pixel, and a save that cannot be written leaves the old file whole.
TEST(BitmapFiles, BmpSavesRoundTripAndFailWithoutHarm) {
  testing::TempDir dir;
  Bitmap map(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) map.SetPixel(x, y, static_cast<Color>(0x10203 * (1 + x + 5 * y)));
  map.SaveBmp(dir / "mapa.bmp");
  const std::string bytes = ReadWholeFile(dir / "mapa.bmp");
  ASSERT_GT(bytes.size(), 30u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(uint8_t(bytes[28]), 24);  // bits a pixel
  Bitmap loaded;
  ASSERT_NO_THROW(loaded.LoadImageFile(dir / "mapa.bmp"));
  ASSERT_EQ(loaded.Width(), 5);
  ASSERT_EQ(loaded.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(loaded.Pixel(x, y), map.Pixel(x, y)) << x << "," << y;

  EXPECT_THROW(map.SaveBmp(dir / "no such folder/mapa.bmp"), PlatformError);
  EXPECT_THROW(Bitmap().SaveBmp(dir / "mapa.bmp"), PlatformError);
  EXPECT_EQ(ReadWholeFile(dir / "mapa.bmp"), bytes);
}

// A big picture in a scroll box: the box shows the part at its scroll
// position, held to the picture's extent.
TEST(ScrollBox, ShowsItsContentFromTheScrollPosition) {
  TopWindow window;
  ScrollBox box(&window);
  box.SetBounds(0, 0, 60, 40);
  ImageControl content(&box);
  content.SetAutoSize(true);
  Bitmap picture(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) picture.SetPixel(x, y, static_cast<Color>(x | (y << 8)));
  content.SetPicture(picture);
  box.SetContent(&content);
  window.SetClientSize(60, 40);
  window.Show();
  for (const auto& [x, y, shown_x, shown_y] :
       {std::tuple{0, 0, 0, 0}, {120, 75, 120, 75}, {-5, -9, 0, 0}, {100000, 100000, -1, -1}}) {
    box.ScrollTo(x, y);
    const int sx = box.ScrollX(), sy = box.ScrollY();
    if (shown_x >= 0) {
      EXPECT_EQ(sx, shown_x);
      EXPECT_EQ(sy, shown_y);
    } else {  // as far as the picture goes, and no farther
      EXPECT_GT(sx, 200);
      EXPECT_LT(sx, 300);
      EXPECT_GT(sy, 120);
      EXPECT_LT(sy, 200);
    }
    const Bitmap shot = box.Grab();
    EXPECT_EQ(shot.Pixel(2, 3), picture.Pixel(sx + 2, sy + 3)) << x << "," << y;
  }
}

// Boxes narrower than their bars, empty pictures, a picture taken away
// while scrolled: the view stays on the picture, nothing breaks.
TEST(ScrollBox, HoldsTheViewInOddSizes) {
  struct Case {
    int box_width, box_height, picture_width, picture_height;
  };
  for (const auto& c : {Case{0, 0, 300, 200}, Case{5, 5, 300, 200}, Case{10, 300, 5000, 3},
                        Case{300, 200, 0, 0}, Case{300, 200, 1, 1}}) {
    TopWindow window;
    window.SetClientSize(320, 320);
    ScrollBox box(&window);
    box.SetBounds(0, 0, c.box_width, c.box_height);
    ImageControl content(&box);
    if (c.picture_width > 0) content.SetPicture(Bitmap(c.picture_width, c.picture_height));
    box.SetContent(&content);
    window.Show();
    box.ScrollTo(100000, 100000);
    EXPECT_LE(box.ScrollX(), c.picture_width) << c.box_width;   // a view of no width
    EXPECT_LE(box.ScrollY(), c.picture_height) << c.box_width;  // shows from the far edge
    EXPECT_GE(box.ScrollX(), 0);
    EXPECT_GE(box.ScrollY(), 0);
    box.Grab();
    content.ClearPicture();
    EXPECT_EQ(box.ScrollX(), 0) << c.box_width;
    EXPECT_EQ(box.ScrollY(), 0) << c.box_width;
    box.Grab();
  }
}

}  // namespace
}  // namespace velora
