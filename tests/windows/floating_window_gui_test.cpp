/*
 * Drives floating windows through janela= script lines and checks what they do to the main
 * window's area table, the windows' backing bitmaps, placement, timers, outline, attachment, drag
 * and stacking. Each test runs script text through the fixture's Run, then reads the window back
 * through W and the main window's areas through A. Links of windows 1 and 2 land in the groups
 * starting at 120 and 140 of the main pointer's table, so their requests and cursors are read
 * there. Drawing lands on the backing and reaches the face only on refresh or at the end of a run
 * with the window shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "windows/floating_window.h"

namespace velora {
namespace {

constexpr Color kRed = 0x0000FF, kGreen = 0x00FF00;  // BBGGRR
constexpr Color kNavy = 0x800000;                    // the fixture's background, 000080
// These are raw pixel values for WriteBmp, so they are typed uint32_t rather than Color. Magenta
// marks the pixels that the outline leaves out.
constexpr uint32_t kMagenta = 0xFF00FF, kGrey = 0x808080;

class FloatingWindowTest : public testing::EngineTest {
 protected:
  // Dereferences without a check, so the number must name an existing window.
  FloatingWindow& W(int number) { return *main_window->floating.Numbered(number); }
  const Area& A(int index) { return main_window->screen.pointer.state.areas[index]; }
  // A grey picture with a magenta frame one pixel wide.
  void WriteFramedPicture(const std::string& name, int width, int height) {
    // Fills with grey, then overwrites every border pixel with magenta.
    std::vector<uint32_t> pixels(width * height, kGrey);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (x == 0 || y == 0 || x == width - 1 || y == height - 1) pixels[y * width + x] = kMagenta;
    testing::WriteBmp(dir / name, width, height, pixels);
  }
  // A press where the pointer was moved first, as a hand does it.
  void PressAt(int number, int x, int y) {
    ImageControl& face = W(number).FaceImage();
    face.on_mouse_move(testing::LeftAt(x, y));
    face.on_mouse_down(testing::LeftAt(x, y));
    face.on_mouse_up(testing::LeftAt(x, y));
  }
};

struct LinkCase {
  int window;
  std::string request;
  bool full_run;  // else the window runs the script's lines itself
};

TEST_F(FloatingWindowTest, LinksRunTheirScriptsAsEachWindowDoes) {
  const LinkCase cases[] = {
      {1, "sub", false},
      {1, "*sub", true},
      {2, "sub", true},
      {3, "sub", true},
  };
  WriteScript("sub", "inc 1");
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.window) + " " + c.request);
    const std::string n = std::to_string(c.window);
    // Register 1 is reset to 0 in each case so that one increment shows as 1; the press at 5,5
    // falls inside the link's rectangle.
    Run("reg= 1,0\njanela= " + n + ",lnk,Ir," + c.request + ",0,0,40,20");
    // The line index is taken before the press so a window-run script can be shown to leave it
    // untouched.
    const int index = main_window->script.line_index;
    PressAt(c.window, 5, 5);
    EXPECT_EQ(R(1), "1");
    // A window script leaves the current script where it was.
    EXPECT_EQ(main_window->script.name, c.full_run ? "sub" : "t");
    if (!c.full_run) {
      EXPECT_EQ(main_window->script.line_index, index);
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(FloatingWindowTest, LinksFillTheirWindowsGroupRoundRobin) {
  Run("janela= 2,lnk,a,r");
  EXPECT_TRUE(A(140).active);
  EXPECT_EQ(A(140).request, "r");
  // With no cursor argument the link gets cursor 1.
  EXPECT_EQ(A(140).cursor, 1);

  std::string script;
  for (int i = 0; i <= 20; ++i) script += "janela= 1,lnk,t,r" + std::to_string(i) + ",0,0,5,5,4\n";
  Run(script);
  // Window 1's group wraps after 20 links, so r20 replaces r0 in slot 120 while r1 remains in 121,
  // and the counter points at 121.
  EXPECT_EQ(A(120).request, "r20");
  EXPECT_EQ(A(121).request, "r1");
  EXPECT_EQ(A(120).cursor, 4);
  EXPECT_EQ(main_window->screen.pointer.state.areas.Counter(AreaGroup::Window1), 121);

  // The script's start keeps them; "zrk" clears one window's group only.
  Run("janela= 1,zrk");
  // zrk deactivates window 1's group and rewinds its counter, while window 2's area 140 stays.
  EXPECT_FALSE(A(120).active);
  EXPECT_TRUE(A(140).active);
  EXPECT_EQ(main_window->screen.pointer.state.areas.Counter(AreaGroup::Window1), 120);
  Run("janela= 1,lnk,t,r,0,0,5,5,x");  // a cursor that is no number ends the run
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(FloatingWindowTest, PictureLinkIsDrawnToItsSizeAsCornersButItsAreaHasTheSize) {
  testing::WriteBmp(dir / "fundo.bmp", 200, 100, std::vector<uint32_t>(200 * 100, kGrey));
  testing::PngSpec red{.width = 100, .height = 50, .color_type = 2};
  // PNG colour type 2 is truecolour with three samples per pixel, so 255,0,0 makes every pixel
  // red.
  for (int i = 0; i < 100 * 50; ++i) red.samples.insert(red.samples.end(), {255, 0, 0});
  testing::WritePng(dir / "botao.png", red);
  Run("janela= 1,fundo.bmp\njanela= 1,lnk,botao.png,ir,20,10");
  const Area& area = A(120);
  // No size is given, so the area takes the picture's 100 by 50 from its corner at 20,10.
  EXPECT_EQ((Rect{area.x, area.y, area.width, area.height}), (Rect{20, 10, 100, 50}));
  const Bitmap& backing = W(1).Backing();
  // The picture is drawn as if its width and height were the far corner, covering 20,10 up to but
  // not including 100,50. Only 80 by 40 pixels of it show, while the area reaches 119,59.
  EXPECT_EQ(backing.Pixel(20, 10), kRed);
  EXPECT_EQ(backing.Pixel(99, 49), kRed);
  EXPECT_NE(backing.Pixel(100, 50), kRed);  // inside the area, beyond the drawing
  EXPECT_NE(backing.Pixel(110, 55), kRed);

  Run("janela= 1,lnk,falta.png,ir,0,0");  // a missing picture: nothing at all
  // Slot 121 stays inactive, so no area is made for a missing picture.
  EXPECT_FALSE(A(121).active);
}

struct FaceCase {
  std::string arguments;
  int width, height;
};

TEST_F(FloatingWindowTest, FaceSizes) {
  testing::WriteBmp(dir / "rosto.bmp", 30, 20, std::vector<uint32_t>(30 * 20, kGrey));
  // A non-number or empty size field keeps the picture's side, or the blank face's 300 by 200, for
  // that axis; an oversized width is clamped to kMaxPictureSide.
  const FaceCase cases[] = {
      {"nada.bmp", 300, 200},  // a missing picture gives a blank face
      {"nada.bmp,0,0,50,x", 50, 200}, {"rosto.bmp", 30, 20},
      {"rosto.bmp,0,0,,15", 30, 15},  {"rosto.bmp,0,0,99999999,10", kMaxPictureSide, 10},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    Run("janela= 2," + c.arguments);
    EXPECT_EQ(W(2).window.Width(), c.width);
    EXPECT_EQ(W(2).window.Height(), c.height);
    EXPECT_EQ(W(2).Backing().Width(), c.width);
    EXPECT_EQ(W(2).Backing().Height(), c.height);
    // Setting a face leaves the window hidden.
    EXPECT_FALSE(W(2).window.Visible());
  }
  main_window->screen.settings.monitor_scale = 2.0;
  main_window->floating.Numbered(2)->SetFace({.picture = "rosto.bmp"});
  // At monitor scale 2 the 30-pixel picture fills a 60-pixel backing.
  EXPECT_EQ(W(2).Backing().Width(), 60);
}

TEST_F(FloatingWindowTest, WindowsArePlacedBelowTheDisplayAreaOrTheMonitorsPanel) {
  const TopWindow& main = main_window->screen.window;
  const Control& display = *main_window->screen.controls.display_area;
  Run("janela= 3,align,5,6");
  // Left is the main window's left plus the display area's left plus 5; top is measured from the
  // main window's bottom, less the display's top, plus 6.
  EXPECT_EQ(W(3).window.ScreenLeft(), main.ScreenLeft() + display.Left() + 5);
  EXPECT_EQ(W(3).window.ScreenTop(), main.ScreenTop() + main.Height() - display.Top() + 6);
  // Window number 4, x or an empty number is ignored without an error.
  Run("janela= 4,align,5,6\njanela= x,on\njanela= ,nada.bmp");  // no such window
  EXPECT_TRUE(errors.empty());

  // Display mode "4": below the monitor's panel, in the monitor's pixels.
  Run("modo= 4\njanela= 3,align,5,6");
  const Rect panel = main_window->screen.monitor.PanelOnScreen();
  const double scale = main_window->screen.settings.monitor_scale;
  // In mode 4 the offsets go through ScaleCoordinate with the monitor scale before being added to
  // the panel's left and bottom.
  EXPECT_EQ(W(3).window.ScreenLeft(), panel.left + ScaleCoordinate(5, scale));
  EXPECT_EQ(W(3).window.ScreenTop(), panel.top + panel.height + ScaleCoordinate(6, scale));
}

TEST_F(FloatingWindowTest, TimerTicksOnlyWhenIdleAndActive) {
  // Ties the idle busy state to the runner, so passes made during a run can be checked.
  services.idle.SetBusy([this] { return runner->Busy(); });
  WriteScript("tick", "inc 1");
  Run("janela= 1,timeon,tick,abc");  // no number: the interval stays 1000
  // 999 ms is short of the 1000 ms default, so the first pass does not tick.
  services.clock.Advance(999);
  services.idle.Pass(true);
  EXPECT_EQ(R(1), "");
  services.clock.Advance(1);
  services.idle.Pass(false);  // another program is active
  EXPECT_EQ(R(1), "");
  // Once the program is active again, the tick that is due fires on the next pass.
  services.idle.Pass(true);
  EXPECT_EQ(R(1), "1");

  // Never during a run, even while it waits.
  bool passed = false;
  // The callback runs 5 ms into the 50 ms delay and passes idle while the script waits.
  services.clock.CallLater(5, [&] {
    services.idle.Pass(true);
    passed = true;
  });
  Run("janela= 1,timeon,tick,0\ndelay 50");
  EXPECT_TRUE(passed);
  // Register 1 is still 1, so the pass during the delay did not tick.
  EXPECT_EQ(R(1), "1");
  services.idle.Pass(true);  // an interval of 0 ticks at every pass
  services.idle.Pass(true);
  EXPECT_EQ(R(1), "3");

  Run("janela= 1,timeoff");
  services.clock.Advance(2000);
  services.idle.Pass(true);
  // With the timer off, 2000 ms and a pass bring no tick.
  EXPECT_EQ(R(1), "3");
  EXPECT_FALSE(W(1).TimerOn());
}

TEST_F(FloatingWindowTest, OutlineIsCutAtTheEndOfARunInWhichTheWindowIsVisible) {
  WriteFramedPicture("moldura.bmp", 40, 20);
  // The seventh argument, x, asks for the outline cut.
  Run("janela= 1,moldura.bmp,0,0,,,x");
  // Hidden: the mark waits.
  EXPECT_TRUE(W(1).window.ShapeContains(0, 0));
  EXPECT_TRUE(W(1).shape_marked);

  Run("janela= 1,on");
  // Showing the window ends a run with it visible, so the mark is consumed and the outline
  // applied.
  EXPECT_FALSE(W(1).shape_marked);
  EXPECT_FALSE(W(1).window.ShapeContains(0, 0));  // a click there reaches what lies below
  EXPECT_FALSE(W(1).window.ShapeContains(39, 19));
  // Grey pixels inside the one-pixel frame stay in the shape.
  EXPECT_TRUE(W(1).window.ShapeContains(1, 1));
  EXPECT_TRUE(W(1).window.ShapeContains(20, 10));

  Run("janela= 2,moldura.bmp\njanela= 2,on");  // no outline asked for
  // Without the mark, the frame corner stays part of the window.
  EXPECT_TRUE(W(2).window.ShapeContains(0, 0));

  // A face all magenta leaves nothing to click.
  testing::WriteBmp(dir / "vazio.bmp", 10, 10, std::vector<uint32_t>(100, kMagenta));
  Run("janela= 3,vazio.bmp,0,0,,,x\njanela= 3,on");
  EXPECT_FALSE(W(3).window.ShapeContains(0, 0));
  EXPECT_FALSE(W(3).window.ShapeContains(5, 5));
}

TEST_F(FloatingWindowTest, AttachedVisibleWindowsFollowTheMainWindowsDrag) {
  // The eighth argument, x, attaches a window: 1 is attached and shown, 2 is attached but hidden,
  // and 3 is shown but not attached.
  Run("janela= 1,nada.bmp,0,0,,,,x\njanela= 1,on\n"
      "janela= 2,nada.bmp,0,0,,,,x\n"
      "janela= 3,nada.bmp\njanela= 3,on");
  Point before[4];
  for (int n = 1; n <= 3; ++n) before[n] = {W(n).window.ScreenLeft(), W(n).window.ScreenTop()};
  Screen& screen = main_window->screen;
  // Dragging the backdrop from 10,10 to 25,17 gives a move of 15,7.
  screen.pointer.Down(*screen.controls.backdrop, testing::LeftAt(10, 10));
  screen.pointer.Move(*screen.controls.backdrop, testing::LeftAt(25, 17));
  screen.pointer.Up(*screen.controls.backdrop, testing::LeftAt(25, 17));
  const Point moved[4] = {{}, {15, 7}, {0, 0}, {0, 0}};  // hidden or not attached: stays
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(W(n).window.ScreenLeft(), before[n].x + moved[n].x);
    EXPECT_EQ(W(n).window.ScreenTop(), before[n].y + moved[n].y);
  }

  // destravar detaches window 1, so a further drag of 10,10 leaves it where the first drag put it.
  Run("janela= 1,destravar");
  screen.pointer.Down(*screen.controls.backdrop, testing::LeftAt(10, 10));
  screen.pointer.Move(*screen.controls.backdrop, testing::LeftAt(20, 20));
  EXPECT_EQ(W(1).window.ScreenLeft(), before[1].x + 15);
}

TEST_F(FloatingWindowTest, TheFaceIsDraggedByItsOwnDrag) {
  // The link at 10,10, sized 20 by 20, carries cursor 7 and fills area 120.
  Run("janela= 1,nada.bmp\njanela= 1,lnk,Ir,x,10,10,20,20,7");
  const int left = W(1).window.ScreenLeft(), top = W(1).window.ScreenTop();
  ImageControl& face = W(1).FaceImage();
  face.on_mouse_move(testing::LeftAt(15, 15));
  EXPECT_EQ(main_window->screen.pointer.state.hovered_area, 120);
  EXPECT_EQ(face.CursorCode(), 7);
  // The press at 100,100 lies outside the link, so the face starts its own drag instead of a
  // click.
  face.on_mouse_down(testing::LeftAt(100, 100));
  face.on_mouse_move(testing::LeftAt(104, 97));
  // The window follows the pointer's offset from the press: 104 minus 100, and 97 minus 100.
  EXPECT_EQ(W(1).window.ScreenLeft(), left + 4);
  EXPECT_EQ(W(1).window.ScreenTop(), top - 3);
  // Dragging clears the hovered area.
  EXPECT_EQ(main_window->screen.pointer.state.hovered_area, -1);
  EXPECT_FALSE(main_window->screen.pointer.state.dragging);  // the main window's is apart
  face.on_mouse_up(testing::LeftAt(104, 97));
  // After release, further moves no longer shift the window.
  face.on_mouse_move(testing::LeftAt(110, 97));
  EXPECT_EQ(W(1).window.ScreenLeft(), left + 4);
}

TEST_F(FloatingWindowTest, ClearAndStyle) {
  // The brush FF0000 is read with reversed pairs and becomes kRed, and the link text at 0,0 is
  // painted over that brush.
  Run("janela= 1,nada.bmp\n"
      "janela= 1,sty,,,,FF0000\n"  // a red brush behind text
      "janela= 1,clear\n"          // everything in the background colour
      "janela= 1,lnk,~~~~,,0,0");
  const Bitmap& backing = W(1).Backing();
  EXPECT_EQ(backing.Pixel(299, 199), kNavy);
  EXPECT_EQ(backing.Pixel(1, 1), kRed);
  // When sty leaves the font fields empty, the defaults are size 10 and not bold.
  EXPECT_EQ(W(1).CurrentPen().font.size, 10);
  EXPECT_FALSE(W(1).CurrentPen().font.bold);

  // clear with a rectangle fills from 10,10 up to but not including 20,20.
  Run("janela= 1,clear,10,10,20,20,00FF00\n"
      "janela= 1,sty,Courier New,12,FFFFFF,*,BIU\n"  // no brush: text alone
      "janela= 1,lnk,~~~~,,10,10");
  EXPECT_EQ(backing.Pixel(10, 10), kGreen);
  EXPECT_EQ(backing.Pixel(19, 19), kGreen);
  EXPECT_NE(backing.Pixel(20, 15), kGreen);  // the right and bottom edges are outside
  EXPECT_NE(backing.Pixel(15, 20), kGreen);
  EXPECT_EQ(W(1).CurrentPen().font.face, "Courier New");
  EXPECT_TRUE(W(1).CurrentPen().font.bold && W(1).CurrentPen().font.underline);
  // The * brush sets clear_brush, so text is drawn without a background.
  EXPECT_TRUE(W(1).CurrentPen().clear_brush);

  // What reaches the face waits for "refresh" or the end of a run with the window shown.
  EXPECT_NE(W(1).FaceImage().Picture().Pixel(10, 10), kGreen);
  Run("janela= 1,refresh");
  EXPECT_EQ(W(1).FaceImage().Picture().Pixel(10, 10), kGreen);

  // A non-number size and non-hex colours each raise one error and stop the run before reg=
  // 1,depois.
  const std::string bad[] = {"janela= 1,sty,,abc", "janela= 1,clear,0,0,0,0,zz",
                             "janela= 1,sty,,,,gg"};
  for (const std::string& line : bad) {
    SCOPED_TRACE(line);
    errors.clear();
    Run(line + "\nreg= 1,depois");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(R(1), "depois");
  }
}

TEST_F(FloatingWindowTest, StayingOnTopUntilTheNextFace) {
  Run("janela= 1,nada.bmp\njanela= 1,on\njanela= 1,ontop");
  EXPECT_TRUE(W(1).window.StaysOnTop());
  main_window->screen.window.BringToFront();
  EXPECT_EQ(TopWindowsFrontToBack().front(), &W(1).window);
  // Setting a face again drops on-top but keeps the window shown.
  Run("janela= 1,nada.bmp");
  EXPECT_FALSE(W(1).window.StaysOnTop());
  EXPECT_TRUE(W(1).window.Visible());
}

}  // namespace
}  // namespace velora
