// The drawing commands on the scene: each command's pixels at the edges of
// what it draws, its defaults and fallbacks, pixel reads, and what bad
// arguments do.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace velora {
namespace {

constexpr Color kRed = 0x0000FF;  // BBGGRR
constexpr Color kBlank = 0x111111;

// A point to read after a drawing case and whether it must hold kRed.
struct Probe {
  int x, y;
  bool red;
};
struct DrawCase {
  const char* script;
  std::vector<Probe> probes;
};

class Canvas : public testing::EngineTest {
 protected:
  // A fresh scene and the drawing settings the player starts with, then the
  // script; every probe must be red or not.
  void ExpectDrawn(const std::vector<DrawCase>& cases) {
    // Each case fills the scene with kBlank first, so red left by an earlier case cannot pass a
    // later probe.
    for (const DrawCase& c : cases) {
      main_window->screen.backings.scene.Fill(kBlank);
      Run(std::string("defplot 5,5\ndefpixel 1\n") + c.script);
      for (const Probe& p : c.probes)
        EXPECT_EQ(main_window->screen.backings.scene.Pixel(p.x, p.y) == kRed, p.red)
            << c.script << " at " << p.x << "," << p.y;
    }
  }
};

TEST_F(Canvas, EachCommandDrawsItsPixels) {
  // With defplot 10,10, plot 3,2 covers x 30 to 39 and y 20 to 29; the false probes sit one pixel
  // past each edge.
  ExpectDrawn({
      {"defplot 10,10\nplot 3,2,FF0000",
       {{30, 20, true},
        {39, 29, true},
        {40, 20, false},
        {30, 30, false},
        {29, 20, false},
        {30, 19, false}}},
      {"plot x,2,FF0000", {{25, 10, true}, {29, 14, true}, {30, 10, false}, {24, 10, false}}},
      {"plot ,,FF0000", {{0, 0, true}, {4, 4, true}, {5, 0, false}}},
      {"pixel= 7,8,FF0000", {{7, 8, true}, {8, 8, false}, {7, 9, false}}},
      {"defpixel\npixel 7,8,FF0000",
       {{7, 8, true}, {11, 12, true}, {12, 8, false}, {7, 13, false}}},
      {"defpixel abc\npixel 7,8,FF0000", {{7, 8, true}, {8, 8, false}}},
      {"moveto 10,10\nlineto 20,10,FF0000\nlineto 20,14,FF0000",
       {{10, 10, true},
        {19, 10, true},
        {20, 10, true},
        {20, 13, true},
        {20, 14, false},
        {9, 10, false}}},
      {"defpixel 3\nmoveto 10,10\nlineto 20,10,FF0000",
       {{10, 9, true}, {20, 11, true}, {15, 12, false}, {15, 8, false}}},
      {"rect 10,10,20,15,FF0000",
       {{10, 10, true},
        {19, 10, true},
        {10, 14, true},
        {19, 14, true},
        {20, 10, false},
        {10, 15, false},
        {15, 12, false}}},
      {"rect 20,15,10,10,FF0000", {{10, 10, true}, {19, 14, true}, {20, 15, false}}},
      {"rect= ,,,,FF0000", {{0, 0, true}, {49, 49, true}, {50, 49, false}, {25, 25, false}}},
      {"elipse 10,10,20,20,FF0000",
       {{10, 14, true},
        {19, 15, true},
        {14, 10, true},
        {15, 19, true},
        {20, 15, false},
        {15, 20, false},
        {15, 15, false},
        {10, 10, false}}},
      {"paint 10,10,20,15,FF0000",
       {{10, 10, true}, {19, 14, true}, {15, 12, true}, {20, 14, false}, {19, 15, false}}},
      {"paint 20,15,10,10,FF0000", {{15, 12, false}}},
      {"paint= ,,,,FF0000", {{0, 0, true}, {49, 49, true}, {50, 0, false}}},
  });
}

// The scene is 200 x 150, so 199,149 is its far corner; huge sizes and positions must still land
// on it or miss it entirely.
TEST_F(Canvas, FarAndHugeArgumentsAreCutToTheScene) {
  ExpectDrawn({
      {"defpixel 100000\npixel -50000,-50000,FF0000", {{0, 0, true}, {199, 149, true}}},
      {"defplot 2000000000,2000000000\nplot 1,1,FF0000", {{199, 149, false}}},
      {"defplot -5,-5\nplot 2,2,FF0000", {{0, 0, false}, {9, 9, false}}},
      {"defpixel 5000\nmoveto -2000000000,75\nlineto 2000000000,75,FF0000",
       {{0, 0, true}, {199, 149, true}}},
      {"defpixel 3000\nelipse 90,60,110,90,FF0000", {{0, 0, true}, {199, 149, true}}},
      {"elipse -2000000000,-2000000000,2000000000,2000000000,FF0000", {{100, 75, false}}},
      {"rect -2000000000,-2000000000,2000000000,2000000000,FF0000", {{0, 0, false}}},
      {"paint -2147483648,-2147483648,2147483647,2147483647,FF0000",
       {{0, 0, true}, {199, 149, true}}},
  });
}

TEST_F(Canvas, PensAndBrushesKeepWhatTheCommandsLeave) {
  // Set beforehand so the check below shows that rect replaced the brush.
  main_window->screen.backings.scene.brush = 0x123456;
  Run("defpixel 4\nrect 1,1,5,5,FF0000");
  EXPECT_EQ(main_window->screen.backings.scene.pen.width, 4);
  // 0x800000 is the fixture configuration's "000080" in BBGGRR order.
  EXPECT_EQ(main_window->screen.backings.scene.brush, 0x800000u);  // the background colour
  Run("moveto 30,40");
  EXPECT_EQ(main_window->screen.backings.scene.pen.x, 30);
  EXPECT_EQ(main_window->screen.backings.scene.pen.y, 40);
}

TEST_F(Canvas, OffTheSceneModeNothingIsDrawn) {
  main_window->screen.backings.scene.Fill(kBlank);
  // modo= 0 leaves the scene mode, so the drawing commands leave the scene alone and getpixel
  // stores -1.
  Run("modo= 0\nplot 1,1,FF0000\npaint 0,0,50,50,FF0000\nlineto 30,30,FF0000\ngetpixel 5");
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(7, 7), kBlank);
  EXPECT_EQ(R(5), "-1");
}

TEST_F(Canvas, PixelReadsInTheCanvasColourOrder) {
  testing::WriteBmp(dir / "ponto.bmp", 2, 1, {0x00FF00, 0xFF0000});
  // Red painted as FF0000 reads back as 0000FF in BBGGRR order; points off the scene give FFFFFFFF
  // and a missing or unknown source gives -1.
  const std::pair<const char*, const char*> cases[] = {
      {"paint 0,0,5,5,FF0000\ngetpixel 5,2,2", "0000FF"},
      {"paint 0,0,5,5,00FF00\ngetpixel= 5,4,4", "00FF00"},
      {"getpix= 5,-1,0", "FFFFFFFF"},
      {"getpixel 5,200,0", "FFFFFFFF"},
      {"getpixel 5,1,0,ponto.bmp", "0000FF"},
      {"getpixel 5,0,0,ponto.bmp", "00FF00"},
      {"getpixel 5,0,0,falta.bmp", "-1"},
      {"getpixel 5,0,0,xyz", "-1"},
      {"paint 0,0,5,5,FF0000\nrefresh\ngetpixel 5,1,1,tel", "0000FF"},
  };
  for (const auto& [script, stored] : cases) {
    // Register 5 starts as "antes", so a command that stores nothing fails the comparison.
    Run(std::string("reg= 5,antes\n") + script);
    EXPECT_EQ(R(5), stored) << script;
  }
}

TEST_F(Canvas, ScanPlotBlowsAPictureUpOntoTheGrid) {
  testing::WriteBmp(dir / "mini.bmp", 3, 2, std::vector<uint32_t>(6, 0xFF0000));
  // mini.bmp is 3 x 2 and each pixel becomes a 5 x 5 cell at 10,4, so x runs 50 to 64 and y 20 to
  // 29.
  ExpectDrawn({
      {"scanplot mini.bmp,10,4",
       {{50, 20, true}, {64, 29, true}, {65, 29, false}, {64, 30, false}, {49, 20, false}}},
      {"scanplot mini.bmp,10,4,on,1", {{50, 20, true}, {64, 29, true}}},
      {"scanplot mini.bmp,10,4,ON,1", {{64, 29, true}}},
      {"scanplot falta.bmp,10,4", {{50, 20, false}}},
      {"scanplot", {{0, 0, false}}},
  });
}

// The pointer is read from the window's client area less the scene panel's
// place in its page; only the 760 x 420 area from there counts.
TEST_F(Canvas, MouseReadsOverTheSceneArea) {
  struct Case {
    PointerAt at;
    int panel_left, panel_top;
    const char *x, *y;
  };
  const Case cases[] = {
      {{0, 0}, 0, 0, "0", "0"},         {{123, 45}, 0, 0, "123", "45"},
      {{759, 419}, 0, 0, "759", "419"}, {{760, 10}, 0, 0, "-1", "-1"},
      {{10, 420}, 0, 0, "-1", "-1"},    {{-1, 10}, 0, 0, "-1", "-1"},
      {{10, -1}, 0, 0, "-1", "-1"},     {{130, 60}, 30, 20, "100", "40"},
      {{29, 60}, 30, 20, "-1", "-1"},   {{789, 439}, 30, 20, "759", "419"},
  };
  // With the panel at 30,20, the pointer at 130,60 reads as 100,40, and 789,439 is the last point
  // inside.
  for (const Case& c : cases) {
    services.pointer.at = c.at;
    main_window->screen.controls.scene_panel->SetPosition(c.panel_left, c.panel_top);
    // Both registers start as "antes", so an unwritten one shows up.
    Run("reg= 3,antes\nreg= 4,antes\ngetmouse 3,4");
    EXPECT_EQ(R(3), c.x) << c.at.x << "," << c.at.y << " panel at " << c.panel_left;
    EXPECT_EQ(R(4), c.y) << c.at.x << "," << c.at.y << " panel at " << c.panel_left;
  }
}

// A colour that is no hexadecimal number ends the run in the error report.
TEST_F(Canvas, ABadColourEndsTheRun) {
  // "XYZ" is not hexadecimal; the run stops there, so the reg= line after it never sets register
  // 1.
  Run("plot 1,1,XYZ\nreg= 1,depois");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(R(1), "depois");
}

}  // namespace
}  // namespace velora
