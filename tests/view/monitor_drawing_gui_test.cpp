// Drawing, effects, photos and the answer box in display mode "4", where
// the game is shown enlarged: the monitor's canvas takes game coordinates
// enlarged by its factor, each value by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "support/engine_fixture.h"
#include "view/effects.h"
#include "view/keyboard.h"

namespace velora {
namespace {

constexpr Color kRed = 0x0000FF, kBlue = 0xFF0000;  // BBGGRR

// Where two pictures first differ; empty when they are the same.
std::string FirstDifference(const Bitmap& got, const Bitmap& expected) {
  if (got.Dimensions() != expected.Dimensions()) return "sizes differ";
  for (int y = 0; y < got.Height(); ++y)
    for (int x = 0; x < got.Width(); ++x)
      if (got.Pixel(x, y) != expected.Pixel(x, y)) {
        std::ostringstream at;
        at << "at " << x << "," << y << std::hex << ": " << got.Pixel(x, y) << " for "
           << expected.Pixel(x, y);
        return at.str();
      }
  return "";
}

// A script run on the monitor, and what it must have done to its canvas,
// in the monitor's pixels.
struct Drawn {
  const char* script;
  std::function<void(Bitmap&)> expected;
};

class MonitorDrawing : public testing::EngineTest {
 protected:
  // The monitor on a screen of `screen`, which enlarges the 640 x 420 game.
  void OpenMonitor(Size screen) {
    main_window->screen.monitor.screen_area = [screen] {
      return Rect{0, 0, screen.width, screen.height};
    };
    Run("modo= 1\nmodo= 4");
  }
  MonitorDrawing() { OpenMonitor({960, 630}); }

  Screen& screen() { return main_window->screen; }
  Bitmap& canvas() { return screen().monitor.backing; }
  Memo& monitor_box() { return *screen().monitor.answer_box; }

  // Each script on a canvas holding `start`, with the drawing settings the
  // player starts with.
  void ExpectDrawn(const std::vector<Drawn>& cases, const std::function<void(Bitmap&)>& start) {
    for (const Drawn& c : cases) {
      start(canvas());
      Bitmap expected = canvas();
      Run(std::string("defplot 5,5\ndefpixel 1\n") + c.script);
      c.expected(expected);
      EXPECT_EQ(FirstDifference(canvas(), expected), "") << c.script;
    }
  }
};

void Blank(Bitmap& canvas) {
  canvas.Fill(0x111111);
}

TEST_F(MonitorDrawing, CanvasTakesEveryValueEnlargedToTheNearestPixel) {
  ASSERT_EQ(screen().settings.monitor_scale, 1.5);
  ASSERT_EQ(canvas().Dimensions(), (Size{960, 630}));
  ExpectDrawn(
      {
          {"defplot 10,10\nplot 3,2,FF0000",
           [](Bitmap& b) {
             b.FillRect({45, 30, 15, 15}, kRed);
           }},
          // 7.5 is taken to 8, not cut to 7.
          {"plot 1,1,FF0000",
           [](Bitmap& b) {
             b.FillRect({8, 8, 8, 8}, kRed);
           }},
          {"unplot 1,0,FF0000",
           [](Bitmap& b) {
             b.FillRect({8, 0, 8, 8}, kRed);
           }},
          // Three enlarged pixels a side, each game pixel placed by itself.
          {"defpixel 2\npixel 10,20,FF0000",
           [](Bitmap& b) {
             for (int y : {30, 32, 33})
               for (int x : {15, 17, 18}) b.SetPixel(x, y, kRed);
           }},
          {"defpixel 2\nmoveto 10,10\nlineto 20,10,FF0000",
           [](Bitmap& b) {
             b.MoveTo(15, 15);
             b.pen.width = 3;
             b.LineTo(30, 15, kRed);
           }},
          {"defpixel 2\nrect 10,10,20,16,FF0000",
           [](Bitmap& b) { b.DrawRectangle(15, 15, 30, 24, kRed, 3); }},
          {"defpixel 3\nelipse 10,10,30,30,FF0000",
           [](Bitmap& b) { b.DrawEllipse(15, 15, 45, 45, kRed, 5); }},
          {"paint 3,5,7,9,FF0000",
           [](Bitmap& b) {
             b.FillRect({5, 8, 6, 6}, kRed);
           }},
          // Corners beyond any picture and beyond what enlarging leaves in an int.
          {"paint -2147483648,0,2147483647,10,FF0000",
           [](Bitmap& b) {
             b.FillRect({0, 0, 960, 15}, kRed);
           }},
          {"defpixel 999999999\npixel -999999999,-999999999,FF0000", [](Bitmap&) {}},
          {"getpixel 4,0,0", [](Bitmap&) {}},
      },
      Blank);
  EXPECT_EQ(R(4), "-1") << "getpixel reads no monitor";
}

// A screen smaller than the game: the factor is below 1.
TEST_F(MonitorDrawing, SmallerScreenShrinksTheDrawing) {
  OpenMonitor({320, 210});
  ASSERT_EQ(screen().settings.monitor_scale, 0.5);
  ExpectDrawn(
      {
          // Columns 5 and 5.5 (to 6); rows 5.5 and 6 both land on row 6.
          {"defpixel 4\npixel 10,11,FF0000",
           [](Bitmap& b) {
             b.FillRect({5, 6, 2, 1}, kRed);
           }},
          {"defpixel 999999999\npixel 0,0,FF0000", [](Bitmap& b) { b.Fill(kRed); }},
          {"scroll up,2147483647,-2147483648,-5,-5,-2147483648", [](Bitmap&) {}},
          {"negativo -2147483648,-2147483648,-1,-1", [](Bitmap&) {}},
      },
      Blank);
}

void Pattern(Bitmap& canvas) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      canvas.SetPixel(x, y, (x * 7919 ^ y * 104729) & 0xFFFFFF);
}

// Effect regions are enlarged and cut to whole pixels.
TEST_F(MonitorDrawing, EffectsChangeTheMonitorCanvasInEnlargedRegions) {
  const Color background = HexToColor(screen().settings.text_style.background);
  ExpectDrawn(
      {
          {"negativo 10,10,20,20",
           [](Bitmap& b) {
             NegativeFilter(b, {15, 15, 30, 30});
           }},
          {"filtracor FF0000,0,3,3,5,5",
           [](Bitmap& b) {
             TintFilter(b, {4, 4, 7, 7}, 0xFF0000, 0);
           }},
          // A width and height that are no numbers reach the image's edges.
          {"cinza= tel,000000,0,600,400,x,x",
           [](Bitmap& b) {
             TintFilter(b, {900, 600, 60, 30}, 0, 0);
           }},
          {"scroll up,10,10,20,20,4",
           [&](Bitmap& b) {
             ScrollRegion(b, ScrollDirection::kUp, {15, 15, 30, 30}, 6, false, background);
           }},
          {"flip vertical", [](Bitmap& b) { FlipSurface(b, FlipDirection::kVertical); }},
      },
      Pattern);
}

// A JPEG's colour, as near as its compression leaves it.
bool NearColour(Color got, Color expected) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((got >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 8) return false;
  return true;
}

TEST_F(MonitorDrawing, PhotosAreTheMonitorImageOrItsCanvas) {
  canvas().Fill(kRed);
  screen().monitor.image->Picture().Fill(kBlue);
  main_window->game.registers.SetValue(5, "quadro");
  Run("getfoto\ngetfoto 5,buf");
  const struct {
    const char* file;
    Color colour;
  } cases[] = {{"foto.jpg", kBlue}, {"quadro.jpg", kRed}};
  for (const auto& c : cases) {
    Bitmap photo;
    photo.LoadImageFile(dir / c.file);
    EXPECT_EQ(photo.Dimensions(), (Size{960, 630})) << c.file;
    EXPECT_PRED2(NearColour, photo.Pixel(480, 315), c.colour) << c.file;
  }
}

TEST_F(MonitorDrawing, AnswerBoxIsPlacedEnlargedAndMarkedForCommands) {
  main_window->game.registers.SetValue(5, "velho");
  const struct {
    const char* script;
    bool command;
  } cases[] = {{"inptcmd= 5,11,21,101,31", true},
               {"inptreg= 5,11,21,101,31", false},
               {"inptcmd= 5,11,21,101,31", true},
               {"input= 5,11,21,101,31", false},
               {"inptcmd= 5,11,21,101,31\ninput 5,11,21,101,31", false}};
  for (const auto& c : cases) {
    Run(c.script);
    // 16.5, 31.5, 151.5 and 46.5 are taken to the nearest pixel.
    EXPECT_EQ((Rect{monitor_box().Left(), monitor_box().Top(), monitor_box().Width(),
                    monitor_box().Height()}),
              (Rect{17, 32, 152, 47}))
        << c.script;
    EXPECT_TRUE(monitor_box().Visible()) << c.script;
    EXPECT_FALSE(screen().controls.answer_box->Visible()) << c.script;
    EXPECT_EQ(monitor_box().Text(), "velho") << c.script;
    EXPECT_EQ(screen().monitor.command_box, c.command) << c.script;
  }
  Run("input off");
  EXPECT_FALSE(monitor_box().Visible());
  EXPECT_FALSE(screen().monitor.command_box);

  // Only the monitor's box is a command box.
  Run("modo= 1\ninptcmd= 5");
  EXPECT_TRUE(screen().controls.answer_box->Visible());
  EXPECT_FALSE(screen().monitor.command_box);
  Run("input off");
  EXPECT_FALSE(screen().controls.answer_box->Visible());
}

TEST_F(MonitorDrawing, AnswerBoxStyleEnlargesTheMonitorFont) {
  Run("inptdef= Arial,000080,FFFF00,11,1,B");
  for (const Memo* box : {&monitor_box(), screen().controls.answer_box}) {
    EXPECT_EQ(box->Font().face, "Arial");
    EXPECT_TRUE(box->Font().bold);
    EXPECT_EQ(box->Font().color, HexToColor("FFFF00"));
    EXPECT_EQ(box->ColorValue(), HexToColor("000080"));
  }
  EXPECT_EQ(screen().controls.answer_box->Font().size, 11);
  EXPECT_EQ(monitor_box().Font().size, 17);  // 16.5 to the nearest point
}

}  // namespace
}  // namespace velora
