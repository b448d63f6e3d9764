// Effects on what surfaces hold: the exact pixels of every filter and flip,
// scrolls with and without wrapping, regions partly or wholly outside, the
// commands' surfaces and notes, and rain falling over the scene on the idle
// timer while the scene's own bitmap stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "view/effects.h"

namespace velora {
namespace {

// Channels are plain ints, so expected colours can be written as literals; the defaulted equality
// and the printer below let EXPECT_EQ compare and report them.
struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// gtest uses this to print a failing colour as (r,g,b) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}
// The casts keep the low 8 bits of each channel; every table value lies in 0..255, so nothing is
// lost.
uint32_t PixelOf(Rgb c) {
  return RgbPixel(uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
}
Rgb RgbOf(uint32_t p) {
  return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

// One row of the filter table: the filter, its level, and a single pixel before and after.
struct FilterCase {
  int32_t colour;  // 0xRRGGBB; -1: the negative
  int level;
  Rgb before, after;
};

// In the tint rows a positive level also raises each channel to at least the colour's channel
// minus the level, floored at 0. For 808080 at 16 that floor is 112, so 0 and 111 both become 112.
// For 102030 at 20 on black the floors are 0, 12 and 28. A level of 0 or below only caps.
TEST(Effects, EachFilterGivesItsExactPixel) {
  const FilterCase cases[] = {
      // Grey: 0.3 R + 0.59 G + 0.11 B, halves to even, then the level, saturating.
      {0, 0, {1, 1, 1}, {1, 1, 1}},
      {0, 0, {255, 255, 255}, {255, 255, 255}},
      {0, 0, {1, 0, 0}, {0, 0, 0}},             // 0.3
      {0, 0, {0, 1, 0}, {1, 1, 1}},             // 0.59
      {0, 0, {0, 0, 5}, {1, 1, 1}},             // 0.55
      {0, 0, {5, 0, 0}, {2, 2, 2}},             // 1.5 goes up to even
      {0, 0, {15, 0, 0}, {4, 4, 4}},            // 4.5 goes down to even
      {0, 0, {0, 0, 150}, {16, 16, 16}},        // 16.5
      {0, 0, {0, 0, 50}, {6, 6, 6}},            // 5.5
      {0, 0, {200, 100, 50}, {124, 124, 124}},  // 124.5
      {0, 20, {100, 100, 100}, {120, 120, 120}},
      {0, 20, {250, 250, 250}, {255, 255, 255}},
      {0, 2000000000, {0, 0, 0}, {255, 255, 255}},
      {0, -20, {10, 10, 10}, {0, 0, 0}},
      {0, -2000000000, {255, 255, 255}, {0, 0, 0}},
      // Tint: each channel capped at the colour's, lifted with a positive level.
      {0xFF0000, 0, {12, 200, 34}, {12, 0, 0}},
      {0xFF0000, 0, {255, 255, 255}, {255, 0, 0}},
      {0x808080, 16, {0, 255, 120}, {112, 128, 120}},
      {0x808080, 16, {111, 113, 129}, {112, 113, 128}},
      {0x808080, 0, {200, 10, 128}, {128, 10, 128}},
      {0x808080, -10, {0, 200, 50}, {0, 128, 50}},
      {0x102030, 100, {0, 0, 200}, {0, 0, 48}},  // no lift below 0
      {0x102030, 20, {0, 0, 0}, {0, 12, 28}},
      // Negative: c + 128 up to 127, 256 - c from 128.
      {-1, 0, {0, 127, 128}, {128, 255, 128}},
      {-1, 0, {255, 1, 200}, {1, 129, 56}},
      {-1, 0, {128, 128, 128}, {128, 128, 128}},
  };
  // Each case uses a fresh surface, so no case sees the previous one's result.
  for (const FilterCase& c : cases) {
    // The region {2, 1, 1, 1} covers only the pixel at x 2 of row 1. The last check in the loop
    // expects an untouched new Bitmap to read as white.
    Bitmap surface(3, 2);
    surface.ScanLine(1)[2] = PixelOf(c.before);
    // The negative takes no colour or level, so -1 in the table selects it.
    if (c.colour < 0)
      NegativeFilter(surface, {2, 1, 1, 1});
    else
      TintFilter(surface, {2, 1, 1, 1}, c.colour, c.level);
    EXPECT_EQ(RgbOf(surface.ScanLine(1)[2]), c.after)
        << std::hex << c.colour << std::dec << " level " << c.level << " on " << c.before;
    // The filters must leave the pixel opaque whatever the channels become.
    EXPECT_EQ(surface.ScanLine(1)[2] >> 24, 0xFFu);
    // Pixel (2, 0) sits just above the region, so it catches a filter that spills over the
    // region's edges.
    EXPECT_EQ(RgbOf(surface.ScanLine(0)[2]), (Rgb{255, 255, 255})) << "outside the region";
  }
}

// A surface whose pixel values are their index, row after row.
Bitmap Numbered(int width, int height) {
  // For a width of 3, row 1 holds 3, 4 and 5. The opaque top byte keeps these values apart from
  // the fill colour that Values looks for.
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.ScanLine(y)[x] = 0xFF000000u | uint32_t(y * width + x);
  return b;
}
// The surface's values row by row; the fill colour shows as -1.
std::vector<int> Values(const Bitmap& b, uint32_t fill = 0xFF00FF00u) {
  std::vector<int> v;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const uint32_t p = b.ScanLine(y)[x];
      v.push_back(p == fill ? -1 : int(p & 0xFFFFFF));
    }
  return v;
}

// Horizontal reverses each row: 0,1,2 becomes 2,1,0. Vertical reverses the order of the rows, so
// in a 2 x 3 surface the rows 0,1 / 2,3 / 4,5 come out as 4,5 / 2,3 / 0,1.
TEST(Effects, FlipsMirrorTheWholeSurface) {
  Bitmap b = Numbered(3, 2);
  FlipSurface(b, FlipDirection::kHorizontal);
  EXPECT_EQ(Values(b), (std::vector<int>{2, 1, 0, 5, 4, 3}));
  // The whole surface is replaced, so the vertical flip starts from fresh indices in a new shape.
  b = Numbered(2, 3);
  FlipSurface(b, FlipDirection::kVertical);
  EXPECT_EQ(Values(b), (std::vector<int>{4, 5, 2, 3, 0, 1}));
}

struct RegionCase {
  Rect region;
  const char* changed;  // one character a pixel of a 4 x 3 surface: X changed
};

// In these cases a negative width or height changes nothing, while a width or height of 0 reaches
// the surface's far edge. Parts outside the surface are cut away: {-2, -1, 3, 2} spans x -2..0 and
// y -1..0, leaving only (0, 0). {4, 0, 2, 2} starts at the surface's width, and {-5, -5, 5, 5}
// ends at -1, so both change nothing.
TEST(Effects, RegionsAreCutToTheSurface) {
  const RegionCase cases[] = {
      {{1, 1, 2, 1},
       "...."
       ".XX."
       "...."},
      {{0, 0, 0, 0},
       "XXXX"
       "XXXX"
       "XXXX"},
      {{2, 1, 0, 0},
       "...."
       "..XX"
       "..XX"},  // 0: the whole side, from x and y
      {{0, 2, 1, 0},
       "...."
       "...."
       "X..."},
      {{-2, -1, 3, 2},
       "X..."
       "...."
       "...."},
      {{3, 2, 100, 100},
       "...."
       "...."
       "...X"},
      {{4, 0, 2, 2},
       "...."
       "...."
       "...."},
      {{-5, -5, 5, 5},
       "...."
       "...."
       "...."},
      {{1, 1, -2, 2},
       "...."
       "...."
       "...."},
      {{1, 1, 2, -1},
       "...."
       "...."
       "...."},
  };
  for (const RegionCase& c : cases) {
    Bitmap b(4, 3);
    // The negative of black is 128 on each channel, so any pixel the filter touches is no longer 0
    // and shows as X.
    b.Fill(0x000000);
    NegativeFilter(b, c.region);
    std::string changed;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) changed += b.Pixel(x, y) == 0 ? '.' : 'X';
    EXPECT_EQ(changed, c.changed) << c.region.left << "," << c.region.top << "," << c.region.width
                                  << "," << c.region.height;
  }
}

struct ScrollCase {
  ScrollDirection direction;
  Rect region;
  int step;
  bool wrap;
  std::vector<int> after;  // -1: the fill colour
};

// In the column cases, a step of 12 with wrap moves the same way as a step of 2 over 10 rows, and
// without wrap it clears the whole region. For the region at row -4 of height 10, wrapping sends
// rows 4 and 5 to rows -4 and -3. Those rows are outside the surface, so rows 4 and 5 get the
// fill.
TEST(Effects, ScrollsMoveTheRegionAndFillWhatTheyLeave) {
  const std::vector<int> col = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const ScrollCase cases[] = {
      {ScrollDirection::kUp, {0, 0, 1, 10}, 3, false, {3, 4, 5, 6, 7, 8, 9, -1, -1, -1}},
      {ScrollDirection::kUp, {0, 0, 1, 10}, 3, true, {3, 4, 5, 6, 7, 8, 9, 0, 1, 2}},
      {ScrollDirection::kUp, {0, 0, 1, 10}, 12, true, {2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
      {ScrollDirection::kUp, {0, 0, 1, 10}, 12, false, std::vector<int>(10, -1)},
      {ScrollDirection::kDown, {0, 0, 1, 10}, 3, true, {-1, -1, -1, 0, 1, 2, 3, 4, 5, 6}},
      {ScrollDirection::kUp, {0, 2, 1, 4}, 1, true, {0, 1, 3, 4, 5, 2, 6, 7, 8, 9}},
      {ScrollDirection::kDown, {0, 2, 1, 4}, 1, false, {0, 1, -1, 2, 3, 4, 6, 7, 8, 9}},
      // Partly below the surface: what would come from outside is the fill.
      {ScrollDirection::kUp, {0, 5, 1, 10}, 2, false, {0, 1, 2, 3, 4, 7, 8, 9, -1, -1}},
      {ScrollDirection::kUp, {0, 5, 1, 10}, 2, true, {0, 1, 2, 3, 4, 7, 8, 9, -1, -1}},
      {ScrollDirection::kUp, {0, -4, 1, 10}, 2, true, {2, 3, 4, 5, -1, -1, 6, 7, 8, 9}},
      {ScrollDirection::kDown, {0, -3, 1, 6}, 2, false, {-1, -1, 0, 3, 4, 5, 6, 7, 8, 9}},
      {ScrollDirection::kUp, {0, 0, 1, 10}, 0, false, col},
      {ScrollDirection::kUp, {0, 0, 1, 10}, -3, true, col},
      {ScrollDirection::kUp, {0, 0, 0, 10}, 3, false, col},  // no width: no region
      {ScrollDirection::kUp, {0, 20, 1, 10}, 3, false, col},
  };
  for (const ScrollCase& c : cases) {
    Bitmap b = Numbered(1, 10);
    // The fill is passed without a top byte, but Values matches it as 0xFF00FF00, so the scroll
    // must store it opaque.
    ScrollRegion(b, c.direction, c.region, c.step, c.wrap, 0x00FF00);
    EXPECT_EQ(Values(b), c.after) << int(c.direction) << " step " << c.step << " wrap " << c.wrap
                                  << " from row " << c.region.top << " for " << c.region.height;
  }
  // In all the cases here, only kUp honours wrap. kDown, kLeft and kRight fill the cells they
  // leave even with wrap set. In {4, 0, 5, 1} only columns 4 and 5 exist, so column 5 would take
  // column 6 and gets the fill instead.
  const ScrollCase rows[] = {
      {ScrollDirection::kLeft, {1, 0, 4, 1}, 1, true, {0, 2, 3, 4, -1, 5}},
      {ScrollDirection::kRight, {1, 0, 4, 1}, 1, true, {0, -1, 1, 2, 3, 5}},
      {ScrollDirection::kRight, {1, 0, 4, 1}, 9, false, {0, -1, -1, -1, -1, 5}},
      {ScrollDirection::kLeft, {4, 0, 5, 1}, 1, false, {0, 1, 2, 3, 5, -1}},
      {ScrollDirection::kRight, {-2, 0, 5, 1}, 1, false, {-1, 0, 1, 3, 4, 5}},
  };
  for (const ScrollCase& c : rows) {
    Bitmap b = Numbered(6, 1);
    ScrollRegion(b, c.direction, c.region, c.step, c.wrap, 0x00FF00);
    EXPECT_EQ(Values(b), c.after) << int(c.direction) << " step " << c.step << " from column "
                                  << c.region.left << " for " << c.region.width;
  }
}

// ---- the commands, on the fixture game's 200 x 150 scene

constexpr Color kSceneGrey = 0x646464;  // (100, 100, 100)

class EffectCommands : public testing::EngineTest {
 protected:
  Screen& screen() { return main_window->screen; }
  Bitmap& scene() { return screen().backings.scene; }
  // A point outside the surface fails the check without stopping the test. The Color from Pixel
  // goes through PixelFromColor so that RgbOf splits it in the same layout as raw scan lines.
  Rgb At(const Bitmap& b, int x, int y) {
    EXPECT_TRUE(b.Contains(x, y)) << x << "," << y << " outside " << b.Width() << "x" << b.Height();
    return RgbOf(PixelFromColor(b.Pixel(x, y)));
  }
  bool NoteHas(const std::string& part) { return TraceHas(part); }
};

// Grey of (100,100,100) is 100, plus the level 20 gives 120. The region 10,10,5,5 ends at x 14, so
// (15, 14) keeps its grey. The note leaves out the surface name.
TEST_F(EffectCommands, GreyWorksOnTheSurfaceItNames) {
  Run("clearbuf 646464\ncinza= tel,000000,20,10,10,5,5");
  EXPECT_EQ(At(scene(), 10, 10), (Rgb{120, 120, 120}));
  EXPECT_EQ(At(scene(), 14, 14), (Rgb{120, 120, 120}));
  EXPECT_EQ(At(scene(), 15, 14), (Rgb{100, 100, 100}));
  EXPECT_TRUE(NoteHas("cinza= 000000,20,10,10,5,5"));

  // Not a number: to the surface's edge from x or y.
  Run("clearbuf FAFAFA\ngray tel,000000,20,150,100,x,y");
  // With x and y as the size, the region runs from (150, 100) to the corner, which the note
  // records as 50,50. Inside it 250 + 20 saturates at 255, and column 149 stays at 250.
  EXPECT_EQ(At(scene(), 199, 149), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(scene(), 149, 149), (Rgb{250, 250, 250}));
  EXPECT_TRUE(NoteHas("gray 000000,20,150,100,50,50"));

  Run("clearfnc 808080\ncinza= fnc,FF0000");
  EXPECT_EQ(At(screen().backings.panel, 0, 0), (Rgb{128, 0, 0}));

  Bitmap& backdrop = screen().controls.backdrop->Picture();
  backdrop = Bitmap(8, 6);
  backdrop.Fill(0x102030);
  Run("cinza= pan,000000");
  EXPECT_EQ(At(backdrop, 0, 0), At(backdrop, backdrop.Width() - 1, backdrop.Height() - 1));
  EXPECT_EQ(At(backdrop, 0, 0), (Rgb{35, 35, 35}));  // 14.4 + 18.88 + 1.76

  // An unknown surface name adds the marked note and leaves the scene as it was.
  Run("clearbuf 646464\ncinza= cena,000000,20");
  EXPECT_TRUE(NoteHas("cinza=  <--- n\u00e3o definiu local corretamente"));
  EXPECT_TRUE(scene().IsFilledWith(kSceneGrey));
}

TEST_F(EffectCommands, FiltersFlipsAndScrollsWorkOnTheCurrentPage) {
  // Colour filters take RRGGBB as it reads, not reordered as drawing colours.
  Run("clearbuf 3C78B4\nfiltracor 800000,0,0,0,10,10");
  EXPECT_EQ(At(scene(), 9, 9), (Rgb{60, 0, 0}));
  EXPECT_EQ(At(scene(), 10, 9), (Rgb{60, 120, 180}));
  EXPECT_TRUE(NoteHas("filtracor 800000"));

  // With only x and y, the negative runs from (190, 140) to the corner, turning black into 128,
  // while column 189 stays black.
  Run("clearbuf 000000\nnegativo 190,140");
  EXPECT_EQ(At(scene(), 199, 149), (Rgb{128, 128, 128}));
  EXPECT_EQ(At(scene(), 189, 149), (Rgb{0, 0, 0}));

  // A single white pixel at (0, 0) shows where each flip moves the picture. With no direction the
  // flip is horizontal, which sends it to (199, 0).
  Run("clearbuf 000000\nclearbuf FFFFFF,0,0,1,1\nflip");
  EXPECT_EQ(At(scene(), 199, 0), (Rgb{255, 255, 255}));
  EXPECT_TRUE(NoteHas("flip horizontal"));
  Run("clearbuf 000000\nclearbuf FFFFFF,0,0,1,1\nflip vertical");
  EXPECT_EQ(At(scene(), 0, 149), (Rgb{255, 255, 255}));
  Run("clearbuf 000000\nclearbuf FFFFFF,0,0,1,1\nflip diagonal");
  // With diagonal the corner pixel stays at (0, 0), and the note names the direction as given.
  EXPECT_EQ(At(scene(), 0, 0), (Rgb{255, 255, 255}));
  EXPECT_TRUE(NoteHas("flip diagonal"));
}

TEST_F(EffectCommands, ScrollsDefaultToTheSceneAndALineOfText) {
  // The fixture's font is 10 points: a line is 15 rows. The background is 000080.
  const Rgb background{0, 0, 128};
  // The note shows the defaults: up, the whole 200 x 150 scene and a step of 15. The white top row
  // scrolls away, and rows 135 onward take the background colour.
  Run("clearbuf 000000\nclearbuf FFFFFF,0,0,200,1\nscroll");
  EXPECT_TRUE(NoteHas("scroll up,0,0,200,150,15"));
  EXPECT_EQ(At(scene(), 0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(scene(), 0, 135), background);
  EXPECT_EQ(At(scene(), 0, 134), (Rgb{0, 0, 0}));

  // Rolled on, the top ten rows come in at the bottom of the region.
  Run("clearbuf 000000\nclearbuf FFFFFF,0,0,200,10\nrollon up,,,,100,10");
  EXPECT_EQ(At(scene(), 5, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(scene(), 5, 90), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(scene(), 5, 99), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(scene(), 5, 100), (Rgb{0, 0, 0}));
  Run("clearbuf 000000\nclearbuf FFFFFF,0,0,200,10\nscroll up,,,,100,10");
  EXPECT_EQ(At(scene(), 5, 90), background);
  // Down never wraps.
  Run("clearbuf 000000\nclearbuf FFFFFF,0,140,200,10\nrollon down,,,,,10");
  EXPECT_EQ(At(scene(), 5, 0), background);
  EXPECT_EQ(At(scene(), 5, 145), (Rgb{0, 0, 0}));
  // Left by 5 keeps white in columns 0..4, taken from columns 5..9. Column 5 takes black from
  // column 10, and the last five columns take the background colour.
  Run("clearbuf 000000\nclearbuf FFFFFF,0,0,10,150\nscroll left,,,,,5");
  EXPECT_EQ(At(scene(), 4, 5), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(scene(), 5, 5), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(scene(), 199, 5), background);
  // An unknown direction leaves the scene untouched.
  Run("clearbuf 000000\nscroll sideways,,,,,5");
  EXPECT_TRUE(scene().IsFilledWith(0x000000));
}

TEST_F(EffectCommands, TheMapPageTakesFiltersAndSharesFlips) {
  // This sets the map page's height, as the existing comment says, before the map is loaded.
  main_window->config.Set(97, "120");  // the map page's height
  std::vector<uint32_t> base(40 * 30, 0x000000);
  base[0] = 0xFFFFFF;
  testing::WriteBmp(dir / "base.bmp", 40, 30, base);
  const Bitmap& map = screen().map.picture->Picture();
  // With the map shown, the negative and the colour filter act on the map page rather than on the
  // scene.
  Run("loadmap= base.bmp\nshowmap= on\nclearbuf 000000\nclearbuf FFFFFF,0,0,1,1\n"
      "negativo\nfiltracor 400000\ncinza= map,000000,3");
  EXPECT_EQ(At(map, 39, 29), (Rgb{22, 22, 22}));       // 128, capped to 64, grey 19.2, + 3
  EXPECT_EQ(At(scene(), 0, 0), (Rgb{255, 255, 255}));  // the scene is left as it was

  // A flip acts on both pages: the scene's white corner pixel and the map's both move to the right
  // edge.
  Run("loadmap= base.bmp\nshowmap= on\nclearbuf 000000\nclearbuf FFFFFF,0,0,1,1\nflip");
  EXPECT_EQ(At(scene(), 199, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(map, 39, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(map, 0, 0), (Rgb{0, 0, 0}));
  EXPECT_TRUE(errors.empty());
}

// ---- rain

class RainFalls : public EffectCommands {
 protected:
  RainFalls() {
    // Drops: one white pixel at (10, 0) over magenta.
    std::vector<uint32_t> drops(200 * 150, 0xFF00FF);
    drops[10] = 0xFFFFFF;
    testing::WriteBmp(dir / "gotas.bmp", 200, 150, drops);
    // The mask: rain on the left half, a red bar kept at the top right.
    std::vector<uint32_t> mask(200 * 150, 0xFFFFFF);
    // In the mask, magenta over the left half lets rain through, white keeps the scene, and the
    // red top row of the right half is painted as it is.
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 100; ++x) mask[y * 200 + x] = 0xFF00FF;
    for (int x = 100; x < 200; ++x) mask[x] = 0xFF0000;
    testing::WriteBmp(dir / "mascara.bmp", 200, 150, mask);
  }
  // Rain is drawn on the scene control's picture, not on the scene backing.
  const Bitmap& shown() { return screen().controls.scene->Picture(); }
  // Idle passes `milliseconds` apart on the manual clock, outside any run.
  void Idle(int passes, int milliseconds) {
    for (int i = 0; i < passes; ++i) {
      // The clock moves before each pass, so a pass sees the full interval that has elapsed.
      services.clock.Advance(milliseconds);
      services.idle.Pass(true);
    }
  }
  bool White(int x, int y) { return At(shown(), x, y) == Rgb{255, 255, 255}; }
  static constexpr const char* kStart = "clearbuf 646464\nchuva= gotas.bmp\n";
};

TEST_F(RainFalls, DropsFallOnTheSceneImageAtTheirStepAndRate) {
  // These checks show the drops advancing every 40 ms. wgotas,5 sets the step: the second tick
  // puts the drop 5 rows down.
  Run(std::string(kStart) + "chuva= wgotas,5\nchuva= on");
  EXPECT_TRUE(NoteHas("chuva= gotas.bmp"));
  EXPECT_TRUE(NoteHas("chuva= wgotas,5"));
  EXPECT_TRUE(NoteHas("chuva= on"));
  EXPECT_FALSE(White(10, 0));  // nothing falls during the run
  Idle(1, 39);
  EXPECT_FALSE(White(10, 0));  // the interval has not passed
  Idle(1, 1);
  EXPECT_TRUE(White(10, 0));
  Idle(1, 40);
  EXPECT_TRUE(White(10, 5));
  EXPECT_EQ(At(shown(), 10, 0), (Rgb{100, 100, 100}));
  EXPECT_TRUE(scene().IsFilledWith(kSceneGrey)) << "the backing is left alone";
  // Wrapped round the scene's height: 30 ticks of 5 rows.
  Idle(29, 40);
  EXPECT_TRUE(White(10, 0));

  // int,100 sets a 100 ms interval, noted as ",100". The step of 5 set by the previous run still
  // applies.
  Run(std::string(kStart) + "chuva= int,100\nchuva= on");
  EXPECT_TRUE(NoteHas("chuva= ,100"));
  Idle(1, 99);
  EXPECT_FALSE(White(10, 0));
  Idle(1, 1);
  EXPECT_TRUE(White(10, 0));
  Idle(1, 100);
  EXPECT_TRUE(White(10, 5));  // the step stays from run to run
  EXPECT_FALSE(White(10, 0));
}

TEST_F(RainFalls, TheMaskKeepsTheSceneWhereItIsWhiteAndPaintsItsColours) {
  // Every drop pixel is blue, so where the mask lets rain through the whole area turns blue.
  std::vector<uint32_t> everywhere(200 * 150, 0x0000FF);
  testing::WriteBmp(dir / "gotas.bmp", 200, 150, everywhere);
  Run(std::string(kStart) + "chuva= mask,mascara.bmp\nchuva= on");
  EXPECT_TRUE(NoteHas("chuva= mask,mascara.bmp"));
  Idle(1, 40);
  EXPECT_EQ(At(shown(), 50, 70), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(shown(), 150, 70), (Rgb{100, 100, 100}));
  EXPECT_EQ(At(shown(), 150, 0), (Rgb{255, 0, 0}));

  // mask,off drops the mask, so the right half is rained on too.
  Run(std::string(kStart) + "chuva= mask,mascara.bmp\nchuva= mask,off\nchuva= on");
  Idle(1, 40);
  EXPECT_EQ(At(shown(), 150, 70), (Rgb{0, 0, 255}));
}

TEST_F(RainFalls, TheHeadsUpPictureStaysOverTheRain) {
  // A 2 x 2 green heads-up picture at x 9 covers (10, 0), where the drop falls.
  screen().controls.hud_image->Picture() = Bitmap(2, 2);
  screen().controls.hud_image->Picture().Fill(0x00FF00);
  screen().settings.hud_on = true;
  screen().settings.hud_x = 9;
  Run(std::string(kStart) + "chuva= on");
  Idle(1, 40);
  EXPECT_EQ(At(shown(), 10, 0), (Rgb{0, 255, 0}));
}

TEST_F(RainFalls, StopsAtOffAtAScriptsStartAndWhileAnotherIdleTimerRuns) {
  // Turning the rain off before any idle pass leaves nothing to draw.
  Run(std::string(kStart) + "chuva= on\nchuva= off");
  Idle(1, 40);
  EXPECT_FALSE(White(10, 0));

  Run(std::string(kStart) + "chuva= on");
  EXPECT_TRUE(screen().rain.On());
  // Starting another script turns the rain off.
  Run("msg= ola");
  EXPECT_FALSE(screen().rain.On());

  Run(std::string(kStart) + "chuva= on");
  // While another idle timer is on, the rain stays on but draws nothing. Turning that timer off
  // does not resume the drawing.
  const IdleDriver::TimerId viewer = services.idle.Add(40, false, [] {});
  services.idle.TurnOn(viewer);
  Idle(2, 40);
  EXPECT_FALSE(White(10, 0));
  EXPECT_TRUE(screen().rain.On());
  services.idle.TurnOff(viewer);
  Idle(1, 40);
  EXPECT_FALSE(White(10, 0)) << "none is driven until the rain is turned on again";
}

TEST_F(RainFalls, WithoutAPictureOrOutsideTheSceneNothingHappens) {
  // With no drops picture loaded, turning the rain on is ignored and not even noted.
  Run("chuva= on");
  EXPECT_FALSE(screen().rain.On());
  EXPECT_FALSE(NoteHas("chuva= on"));
  // Missing files are noted with a marker, and a path leading out of the game folder is refused.
  // None of these gives the rain a picture.
  Run("chuva= nuvem.bmp\nchuva= mask,nada.bmp\nchuva= ../fora.bmp");
  EXPECT_TRUE(NoteHas("chuva= nuvem.bmp <--- arquivo n\u00e3o existe"));
  EXPECT_TRUE(NoteHas("chuva= mask,nada.bmp <--- arquivo n\u00e3o existe"));
  EXPECT_TRUE(NoteHas("chuva= ../fora.bmp <- refused"));
  Run("chuva= on");
  EXPECT_FALSE(screen().rain.On());
  // After modo= 0, loading the drops is not noted and the rain does not turn on.
  Run("modo= 0\nchuva= gotas.bmp\nchuva= on");
  EXPECT_FALSE(NoteHas("chuva= gotas.bmp"));
  EXPECT_FALSE(screen().rain.On());
}

}  // namespace
}  // namespace velora
