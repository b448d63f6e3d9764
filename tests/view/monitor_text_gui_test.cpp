// Text, pictures, captions and areas of display mode "4", on a screen that
// enlarges the game's 640 x 420 by 1.5.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace velora {
namespace {

// As the monitor's backing bitmap reads them: 0xBBGGRR.
constexpr Color kWhite = 0xFFFFFF, kGreen = 0x00FF00, kRed = 0x0000FF;
constexpr Color kBackground = 0x800000;  // the fixture's "000080"
constexpr Color kHover = 0x0080FF;       // the fixture's "FF8000"
constexpr Color kPicture = 0x996633;     // the fixture's "abre.bmp"

class MonitorText : public testing::EngineTest {
 protected:
  MonitorText() {
    // A 4 x 2 button whose top-left pixel is see-through.
    std::vector<uint32_t> button(8, 0x00FF00);
    button[0] = 0xFF00FF;
    testing::WriteBmp(dir / "bt.bmp", 4, 2, button);
    testing::WriteBmp(dir / "bt2.bmp", 4, 2, std::vector<uint32_t>(8, 0xFF0000));
    screen().monitor.screen_area = [] { return Rect{0, 0, 960, 630}; };
    Run("modo= 4");
  }
  Screen& screen() { return main_window->screen; }
  Bitmap& backing() { return screen().monitor.backing; }
  const Area& AreaAt(int i) { return screen().pointer.state.areas[i]; }
  int ActiveSceneAreas() {
    int active = 0;
    for (int i = 0; i < 20; ++i) active += AreaAt(i).active;
    return active;
  }
  // The text style's font, enlarged.
  FontSpec Font() { return {"Arial", 15, kWhite}; }
  bool Inked(Rect r, Color c) {
    for (int y = r.top; y < r.Bottom(); ++y)
      for (int x = r.left; x < r.Right(); ++x)
        if (backing().Pixel(x, y) == c) return true;
    return false;
  }
};

TEST_F(MonitorText, TheGameIsEnlargedByOneAndAHalf) {
  ASSERT_EQ(screen().settings.monitor_scale, 1.5);
  ASSERT_EQ(backing().Dimensions(), (Size{960, 630}));
}

// The box is x 15, y 30, 300 x 66; lines of 15 + 7 pixels: the third
// would end on its bottom.
TEST_F(MonitorText, BoxTextBreaksAtTheMarkAndStopsAtTheBoxBottom) {
  Run("btxt= um \xA7"
      "dois \xA7tr\xEAs fim,10,20,200,44,00FF00,,,");
  EXPECT_EQ(screen().monitor.text_box, (Rect{15, 30, 300, 66}));
  EXPECT_TRUE(Inked({15, 30, 300, 22}, kWhite));  // the text style's colour, not the box's
  EXPECT_TRUE(Inked({15, 52, 300, 22}, kWhite));
  EXPECT_FALSE(Inked({0, 74, 960, 556}, kWhite));
  EXPECT_FALSE(Inked({0, 0, 960, 630}, kGreen));

  // An empty text store draws nothing; empty sizes span the game's screen.
  backing().Fill(kBackground);
  Run("btxt= $,0,0");
  EXPECT_TRUE(backing().IsFilledWith(kBackground));
  EXPECT_EQ(screen().monitor.text_box, (Rect{0, 0, 960, 630}));
}

TEST_F(MonitorText, BoxTextLinksAreSceneAreasWithTheirWholeRequest) {
  Run("szelink= 2\nposlink= 4\nbtxt= ver @a porta|porta&Prm=1| agora,10,20,300,100");
  ASSERT_EQ(ActiveSceneAreas(), 1);
  const Area& link = AreaAt(0);
  const Bitmap::Extent label = Bitmap::TextExtent("a porta", Font());
  EXPECT_EQ(link.x, 15 + Bitmap::TextExtent("ver ", Font()).width);
  EXPECT_EQ(link.y, 30);
  EXPECT_EQ(link.width, label.width);
  EXPECT_EQ(link.height, label.height);
  EXPECT_EQ(link.request, "porta&Prm=1");
  EXPECT_EQ(link.cursor, 1);
  // A pen of trunc(2 x 1.5) = 3 pixels round 30 + 7 + 15 + 4 - 2 = 54.
  for (int y : {53, 54, 55}) EXPECT_EQ(backing().Pixel(link.x + 2, y), kHover) << y;
  for (int y : {52, 56}) EXPECT_NE(backing().Pixel(link.x + 2, y), kHover) << y;
}

TEST_F(MonitorText, ClickablePicturesAndTexts) {
  struct Case {
    std::string line;
    Rect place;
    int cursor;
  };
  const Case cases[] = {
      {"click bt.bmp,porta,10,20,,,,bt2.bmp,clk.wav", {15, 30, 6, 3}, 1},
      {"click bt.bmp,porta,10,20,8,4,7", {15, 30, 12, 6}, 7},
      {"shape= bt.bmp,10,20,,,porta,bt2.bmp", {15, 30, 6, 3}, 1},
  };
  for (const Case& c : cases) {
    backing().Fill(kBackground);
    Run(c.line);
    ASSERT_EQ(ActiveSceneAreas(), 1) << c.line;
    const Area& a = AreaAt(0);
    EXPECT_EQ((Rect{a.x, a.y, a.width, a.height}), c.place) << c.line;
    EXPECT_EQ(a.request, "porta") << c.line;
    EXPECT_EQ(a.cursor, c.cursor) << c.line;
    EXPECT_EQ(a.text, "bt.bmp") << c.line;
    EXPECT_EQ(backing().Pixel(c.place.left, c.place.top), kBackground) << c.line;  // magenta
    EXPECT_EQ(backing().Pixel(c.place.Right() - 1, c.place.Bottom() - 1), kGreen) << c.line;
    EXPECT_EQ(backing().Pixel(c.place.Right(), c.place.Bottom()), kBackground) << c.line;
  }

  // Pressed, the first shows its pressed picture and plays its sound.
  Run("click bt.bmp,porta,10,20,,,,bt2.bmp,clk.wav");
  MonitorWindow& monitor = screen().monitor;
  monitor.image->on_mouse_move(testing::LeftAt(17, 31));
  monitor.image->on_mouse_down(testing::LeftAt(17, 31));
  EXPECT_EQ(monitor.image->Picture().Pixel(17, 31), kRed);
  ASSERT_FALSE(audio.played.empty());
  EXPECT_NE(audio.played.back().find("clk.wav"), std::string::npos);

  // A text takes its own extent in the enlarged font; without a request
  // the default cursor.
  backing().Fill(kBackground);
  Run("click Abrir~j\xE1,,10,40");
  const Area& text = AreaAt(0);
  const Bitmap::Extent extent = Bitmap::TextExtent("Abrir j\xE1", Font());
  EXPECT_EQ((Rect{text.x, text.y, text.width, text.height}),
            (Rect{15, 60, extent.width, extent.height}));
  EXPECT_EQ(text.cursor, 0);
  EXPECT_TRUE(Inked({15, 60, extent.width, extent.height}, kWhite));
}

TEST_F(MonitorText, ClicksOnlyOnTheMonitor) {
  Run("click nada.bmp,porta");
  EXPECT_TRUE(TraceHas("click nada.bmp <--- arquivo não existe"));
  EXPECT_EQ(ActiveSceneAreas(), 0);
  Run("modo= 1\nclick bt.bmp,porta,10,20\nclick texto,porta");
  EXPECT_TRUE(TraceHas("click bt.bmp"));
  EXPECT_EQ(ActiveSceneAreas(), 0);
}

// An 8 x 4 picture across 960 pixels is 480 high; box text goes below.
TEST_F(MonitorText, ScenePictureFillsTheWidthAndMovesTheTextBox) {
  testing::WriteBmp(dir / "sala.bmp", 8, 4, std::vector<uint32_t>(32, 0xFF0000));
  backing().Fill(0);
  Run("tela= sala.bmp");
  EXPECT_EQ(backing().Pixel(959, 479), kRed);
  EXPECT_EQ(backing().Pixel(959, 480), kBackground);
  EXPECT_EQ(screen().monitor.text_box, (Rect{7, 492, 948, 131}));
}

TEST_F(MonitorText, CaptionsAreEnlargedWithTheShadowAside) {
  Run("legenda= Ol\xE1,10,20,100,30,Arial,12,FFFFFF,FFFFFF");
  const Label& caption = *screen().monitor.caption;
  const Label& shadow = *screen().monitor.caption_shadow;
  EXPECT_EQ(caption.Text(), "Ol\xE1");
  EXPECT_EQ((Rect{caption.Left(), caption.Top(), caption.Width(), caption.Height()}),
            (Rect{15, 30, 150, 45}));
  EXPECT_EQ(caption.Font().size, 18);
  // Even in the caption's colour the shadow lies 2 pixels down and left.
  EXPECT_EQ((Rect{shadow.Left(), shadow.Top(), shadow.Width(), shadow.Height()}),
            (Rect{13, 32, 150, 45}));
  EXPECT_EQ(shadow.Text(), "Ol\xE1");
  EXPECT_EQ(screen().controls.caption->Text(), "");  // the main window's stays empty
}

TEST_F(MonitorText, ClearsFillTheWholeMonitor) {
  const Bitmap scene = screen().backings.scene;
  Run("clearbuf 00FF00,5,5,10,10");
  EXPECT_TRUE(backing().IsFilledWith(kGreen));
  Run("cleartela FF0000");
  EXPECT_TRUE(backing().IsFilledWith(kRed));
  EXPECT_TRUE(screen().monitor.image->Picture().IsFilledWith(kRed));
  EXPECT_EQ(screen().monitor.image->Font().size, 15);
  EXPECT_TRUE(screen().backings.scene.SharesPixelsWith(scene));  // the scene is left alone
}

// Cells are trunc(c x 1.5) + 1 wide; rows go on up to the enlarged height.
TEST_F(MonitorText, ObjectGridCellsAndAreas) {
  std::vector<std::string> records;
  for (int i = 0; i < 6; ++i)
    records.insert(records.end(),
                   {"obj" + std::to_string(i), "T", "D", "sala", "abre.bmp", "", "", ""});
  main_window->game.objects = records;
  main_window->game.current_location = "sala";
  struct Case {
    std::string line;
    Point origin;
    int cell;
  };
  const Case cases[] = {
      {"dispobj= loc,fnc,0,0,200,100,4", {0, 0}, 76},
      // 3 high is 4 enlarged: the second row starts on the bottom edge.
      {"dispobj= loc,pan,10,20,8,3,4", {15, 30}, 4},
  };
  for (const Case& c : cases) {
    backing().Fill(kBackground);
    Run(c.line);
    ASSERT_EQ(ActiveSceneAreas(), 6) << c.line;
    for (int i = 0; i < 6; ++i) {
      const Area& a = AreaAt(i);
      EXPECT_EQ((Rect{a.x, a.y, a.width, a.height}),
                (Rect{c.origin.x + i % 4 * c.cell, c.origin.y + i / 4 * c.cell, c.cell, c.cell}))
          << c.line << " " << i;
      EXPECT_EQ(a.request, "obj" + std::to_string(i));
    }
    EXPECT_EQ(backing().Pixel(c.origin.x + 4 * c.cell - 1, c.origin.y + c.cell - 1), kPicture);
    EXPECT_EQ(backing().Pixel(c.origin.x + 4 * c.cell, c.origin.y), kBackground);
  }
}

TEST_F(MonitorText, FarAndEmptyPlacesDrawNothingAndTheRunGoesOn) {
  const char* lines[] = {
      "btxt= um dois,99999999,99999999,99999999,99999999",
      "btxt= um dois,-5,-5,-5,-5",
      "btxt= um dois,0,0,0,0",
      "click bt.bmp,p,99999999,99999999,99999999,99999999",
      "click bt.bmp,p,-10,-10,-5,-5",
      "click bt.bmp,p,0,0,0,0",
      "shape= bt.bmp,99999999,99999999,99999999,99999999,p",
      "legenda= x,99999999,99999999,99999999,99999999,Arial,99999999",
      "dispobj= loc,tel,99999999,99999999,99999999,99999999,1",
      "dispobj= loc,tel,0,0,-8,-8,0",
  };
  main_window->game.objects = {"obj", "T", "D", "sala", "abre.bmp", "", "", ""};
  main_window->game.current_location = "sala";
  for (const char* line : lines) {
    errors.clear();
    Run(std::string(line) + "\nreg= 1,depois");
    EXPECT_TRUE(errors.empty()) << line;
    EXPECT_EQ(R(1), "depois") << line;
    main_window->game.registers.SetValue(1, "");
  }
}

}  // namespace
}  // namespace velora
