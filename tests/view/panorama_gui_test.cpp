// The panoramic viewer: each mode's first view and how it turns, pans or
// plays; its objects and their clicks; the keys; the text box image; and
// panoramas it cannot show as asked.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::LeftAt;

constexpr int kFacing = 10;  // the facing register of the tests' viewers
constexpr int kSceneWidth = 200, kSceneHeight = 150;
constexpr Color kObject = 0x00FF00;  // BBGGRR

// Every column of the test panoramas has its own colour: red counts the
// column, green its hundreds of 256, blue the row's half.
uint32_t ColumnRgb(int x, int y) {
  return (uint32_t(x & 0xFF) << 16) | (uint32_t((x >> 8) & 0xFF) << 8) | (y < 64 ? 0x40 : 0x80);
}
Color Column(int x, int y = 0) {
  const uint32_t rgb = ColumnRgb(x, y);
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

class Panorama : public testing::EngineTest {
 protected:
  void WritePanorama(const std::string& name, int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[size_t(y) * width + x] = ColumnRgb(x, y);
    testing::WriteBmp(dir / name, width, height, pixels);
  }
  Screen& screen() { return main_window->screen; }
  ImageControl& scene() { return *screen().controls.scene; }
  Color Shown(int x, int y = 0) { return scene().Picture().Pixel(x, y); }
  void Drag(ImageControl& image, int from_x, int to_x, int from_y = 50, int to_y = 50) {
    screen().pointer.Down(image, LeftAt(from_x, from_y));
    screen().pointer.Move(image, LeftAt(to_x, to_y));
    screen().pointer.Up(image, LeftAt(to_x, to_y));
  }
  void Key(int key, bool down) {
    KeyEvent event;
    event.key = key;
    (down ? screen().window.on_any_key_down : screen().window.on_any_key_up)(event);
  }
  // One tick of the viewer timer, once its interval has passed.
  void Tick(int ms) {
    services.clock.Advance(ms);
    services.idle.Pass(true);
  }
  bool TimerOn() { return services.idle.IsOn(screen().viewer.timer); }
  void SetRegister(int index, const std::string& value) {
    main_window->game.registers.SetValue(index, value);
  }
};

TEST_F(Panorama, EndlessPanShowsTheStartAfterTheEndAndWritesItsRegisters) {
  WritePanorama("pano.bmp", 800, kSceneHeight);
  WriteScript("olhar", "; comment\ninc 1");
  SetRegister(kFacing + 1, "olhar");
  SetRegister(kFacing + 2, "700");  // where the last view was
  Run("visor 360,,,,,pano.bmp,,10,20");
  EXPECT_EQ(Shown(0), Column(700));
  EXPECT_EQ(Shown(99), Column(799));
  EXPECT_EQ(Shown(100), Column(0));  // the panorama's start goes on from its end

  services.pointer.at = {100, 50};
  screen().pointer.Down(scene(), LeftAt(100, 50));
  services.pointer.at = {40, 50};                  // where the system's pointer went
  screen().pointer.Move(scene(), LeftAt(40, 50));  // 60 to the left
  screen().pointer.Up(scene(), LeftAt(40, 50));
  EXPECT_EQ(services.pointer.at.x, 100);  // put back where the press found it
  EXPECT_EQ(Shown(0), Column(640));
  EXPECT_EQ(R(kFacing), "3");        // (100 + 640) div 200
  EXPECT_EQ(R(kFacing + 3), "6");    // (50 + 640) div 100
  EXPECT_EQ(R(kFacing + 2), "690");  // 640 + 50

  // Quadrants change half way between the directions, and 4 is north again.
  for (const auto& [offset, quadrant] :
       std::vector<std::pair<int, std::string>>{{99, "0"}, {100, "1"}, {700, "0"}, {500, "3"}}) {
    SetRegister(kFacing + 2, std::to_string(offset));
    Run("visor 360,,,,,pano.bmp,,10,20");
    Drag(scene(), 50, 50);
    EXPECT_EQ(R(kFacing), quadrant) << offset;
  }

  // The timer turns while the right arrow is held, and runs the look script.
  SetRegister(kFacing + 2, "0");
  Run("visor 360,,,,,pano.bmp,,10,20");
  Key(vk::kRight, true);
  EXPECT_TRUE(TimerOn());
  SetRegister(1, "0");
  Tick(10);
  EXPECT_EQ(Shown(0), Column(20));
  EXPECT_EQ(R(1), "1");
  Key(vk::kRight, false);
  EXPECT_FALSE(TimerOn());

  // Past the end, what is fixed to the panorama's start shows after its end.
  testing::WriteBmp(dir / "obj.bmp", 20, 20, std::vector<uint32_t>(400, 0x00FF00));
  SetRegister(kFacing + 2, "700");
  Run("visor 360,,,,,pano.bmp,,10,20\nvisor fig,50,10,20,20,obj.bmp");
  EXPECT_EQ(Shown(150, 10), kObject);
  EXPECT_NE(Shown(50, 10), kObject);
}

TEST_F(Panorama, FreePanStartsCentredAndStopsAtTheEdges) {
  WritePanorama("grande.bmp", 400, 300);
  Run("visor 180,,,,,grande.bmp,,0,7");
  EXPECT_EQ(Shown(0, 0), Column(100, 75));
  EXPECT_EQ(scene().Picture().Pixel(0, 0), Column(100, 75));

  Drag(scene(), 10, 190, 10, 140);  // far right and down: the panorama's bottom-right corner
  EXPECT_EQ(screen().viewer.offset_x, 400 - kSceneWidth);
  EXPECT_EQ(screen().viewer.offset_y, 300 - kSceneHeight);
  EXPECT_EQ(Shown(kSceneWidth - 1, 0), Column(399, 150));

  Drag(scene(), 190, -500, 140, -500);
  EXPECT_EQ(screen().viewer.offset_x, 0);
  EXPECT_EQ(screen().viewer.offset_y, 0);
  EXPECT_EQ(Shown(0, 0), Column(0, 0));

  // An arrow held pans by the step at each tick.
  Key(vk::kRight, true);
  Tick(10);
  Key(vk::kRight, false);
  EXPECT_EQ(screen().viewer.offset_x, 7);
  EXPECT_EQ(Shown(0, 0), Column(7, 0));
  EXPECT_FALSE(TimerOn());
}

TEST_F(Panorama, QuarterTurnsByPressAndKeyRunTheViewerScript) {
  WritePanorama("node.bmp", 4 * kSceneWidth, kSceneHeight);
  WriteScript("virou", "; comment\ninc 2");
  WriteScript("norte", "; comment\ninc 3");
  SetRegister(kFacing, "3");
  SetRegister(11, "virou");
  Run("visor 090,,,,,node.bmp,,10,11");
  EXPECT_EQ(Shown(0), Column(600));

  SetRegister(2, "0");
  screen().pointer.Down(scene(), LeftAt(190, 50));  // right third: west turns north
  screen().pointer.Up(scene(), LeftAt(190, 50));
  EXPECT_EQ(R(kFacing), "0");
  EXPECT_EQ(R(2), "1");
  EXPECT_EQ(Shown(0), Column(0));

  Key(vk::kLeft, true);
  Key(vk::kLeft, false);
  EXPECT_EQ(R(kFacing), "3");
  EXPECT_EQ(Shown(0), Column(600));
  EXPECT_EQ(R(2), "2");

  // Up goes through the exit the view faces.
  main_window->game.exits[3] = "norte";  // west
  Key(vk::kUp, true);
  EXPECT_EQ(R(3), "1");
}

TEST_F(Panorama, AnimationPlaysItsFramesOnTheTimer) {
  WritePanorama("anim.bmp", 4 * 50, 40);
  Run("visor 000,,,,,anim.bmp,,4,2");
  EXPECT_EQ(Shown(0), Column(0));  // the run's end shows the first frame's corner
  EXPECT_TRUE(TimerOn());
  for (int frame : {0, 1, 2, 3, 0}) {
    Tick(30);  // 2 x 15 ms
    EXPECT_EQ(Shown(0), Column(frame * 50)) << frame;
    EXPECT_EQ(Shown(kSceneWidth - 1), Column(frame * 50 + 49)) << frame;  // stretched to the view
  }
  Run("reg= 1,x");  // the next request stops it
  EXPECT_FALSE(TimerOn());
  EXPECT_FALSE(screen().viewer.Active());
}

TEST_F(Panorama, ObjectsAreDrawnAndTheirClicksRunOnce) {
  WritePanorama("grande.bmp", 400, 300);
  testing::WriteBmp(dir / "obj.bmp", 20, 20, std::vector<uint32_t>(400, 0x00FF00));
  WriteScript("clique", "; comment\ninc 1\nvisor 180,,,,,grande.bmp");
  struct Case {
    std::string object;
    int x, y;  // a point of it on the scene; the view starts at (100, 75)
  };
  const Case cases[] = {{"img,10,10,20,20,obj.bmp,,clique", 15, 15},
                        {"fig,110,85,20,20,obj.bmp,,clique", 15, 15},
                        {"txt,10,10,,,FF0000BiU,Porta,clique", 12, 12},
                        {"lnk,110,85,,,FF0000BiU,Porta,clique", 12, 12}};
  for (const Case& c : cases) {
    SetRegister(1, "0");
    Run("visor 180,,,,,grande.bmp\nvisor " + c.object);
    if (c.object[0] == 'i' || c.object[0] == 'f') {
      EXPECT_EQ(Shown(10, 10), kObject) << c.object;
    }
    screen().pointer.Move(scene(), LeftAt(c.x, c.y));
    EXPECT_EQ(screen().pointer.state.hovered_area, 100) << c.object;
    screen().pointer.Down(scene(), LeftAt(c.x, c.y));
    screen().pointer.Up(scene(), LeftAt(c.x, c.y));
    EXPECT_EQ(R(1), "1") << c.object;
  }
  // The style's colour, bold and underlined by default.
  Run("visor 180,,,,,grande.bmp\nvisor txt,10,10,,,,Porta");
  EXPECT_EQ(main_window->screen.pointer.state.areas[100].pressed, "000000BiU");
}

TEST_F(Panorama, MissingPicturesAndPanoramasItCannotShow) {
  testing::WriteBmp(dir / "obj.bmp", 4, 4, std::vector<uint32_t>(16, 0x00FF00));
  Run("visor 360,,,,,falta.bmp");
  EXPECT_TRUE(TraceHas("360,0,0,200,150,falta.bmp <--- não existe este arquivo"));
  EXPECT_TRUE(screen().viewer.Active());

  WritePanorama("pano.bmp", 800, kSceneHeight);
  Run("visor 360,,,,,pano.bmp\nvisor img,0,0,5,5,falta.bmp\nvisor img,0,0,5,5,obj.bmp,,x");
  EXPECT_TRUE(TraceHas("img0,0,5,5, <--- arquivo não existe"));
  EXPECT_EQ(screen().pointer.state.areas[100].text, "obj.bmp");
  EXPECT_EQ(screen().pointer.state.areas.Counter(AreaGroup::Viewer), 101);

  Run("visor 360,,,,,pano.bmp,falta.bmp");
  EXPECT_TRUE(TraceHas("pano.bmp,falta.bmp <--- não existe este arquivo"));
  Run("visor zzz");
  EXPECT_TRUE(TraceHas("zzz <--- não existe esta sub instrução"));

  // Without frames, or too narrow to turn: a note, and nothing divides by 0.
  WritePanorama("fino.bmp", 6, 10);
  Run("visor 000,,,,,fino.bmp,,0,2");
  EXPECT_TRUE(TraceHas("0,2 <- panorama sem quadros para animar"));
  EXPECT_FALSE(TimerOn());
  Run("visor 000,,,,,fino.bmp,,7,2");  // frames narrower than a pixel
  EXPECT_FALSE(TimerOn());
  Run("visor 360,,,,,fino.bmp,,10,0");
  EXPECT_TRUE(TraceHas("<- panorama estreito demais para girar"));
  SetRegister(kFacing, "kept");
  Drag(scene(), 10, 0);
  EXPECT_EQ(R(kFacing), "kept");
  EXPECT_EQ(Shown(150), kWhite);  // past a panorama narrower than the window
  Run("visor 180,,,,,fino.bmp");
  Drag(scene(), 10, 30);
  EXPECT_EQ(Shown(150), kWhite);

  // Wider than a picture may be: refused, as the trace says.
  testing::WriteBmp(dir / "largo.bmp", 40000, 1, std::vector<uint32_t>(40000, 0x808080));
  Run("visor 360,,,,,largo.bmp");
  EXPECT_TRUE(TraceHas("largo.bmp <--- imagem não lida"));

  // Viewports of no size or beyond any picture's size draw what fits.
  for (const char* viewport : {"-5,-5,99999999,99999999", "0,0,-10,-10", "0,0,0,0"}) {
    for (const char* mode : {"360", "180", "090", "000"}) {
      Run(std::string("visor ") + mode + "," + viewport + ",pano.bmp,,10,2");
      Drag(scene(), 10, 150);
      Tick(30);
    }
  }
}

TEST_F(Panorama, TextBoxImageShowsTheViewerAndTakesItsDrags) {
  WritePanorama("pano.bmp", 800, kSceneHeight);
  SetRegister(kFacing + 2, "100");
  Run("modo= 3\nvisor 360,,,,,pano.bmp,,10,20");
  ImageControl& box = *screen().controls.text_box_image;
  EXPECT_EQ(box.Picture().Pixel(0, 0), Column(100));
  SetRegister(kFacing, "kept");
  Drag(box, 100, 70);
  EXPECT_EQ(box.Picture().Pixel(0, 0), Column(70));
  EXPECT_EQ(R(kFacing), "kept");  // its drags leave the registers alone
  EXPECT_FALSE(TimerOn());
}

}  // namespace
}  // namespace velora
