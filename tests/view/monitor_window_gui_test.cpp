// The monitor window of display mode "4": how the game's picture fits a
// screen, how the pointer and keys over it turn into requests in the game's
// coordinates, and what a run shows on it.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "view/monitor_window.h"
#include "view/scroll_viewer.h"

namespace velora {
namespace {

using testing::LeftAt;

TEST(MonitorFit, ThePictureFillsOneSideAndTheBarsTheRest) {
  const struct {
    Size screen, logical;
    double scale;
    Rect picture, bar0, bar1, text_box;
  } cases[] = {
      // Wider than the game: bars left and right.
      {{1920, 1080},
       {640, 420},
       1080.0 / 420,
       {137, 0, 1645, 1080},
       {0, 0, 137, 1080},
       {1782, 0, 138, 1080},
       {12, 20, 1625, 1048}},
      // Taller: bars above and below.
      {{1280, 1024},
       {640, 420},
       2.0,
       {0, 92, 1280, 840},
       {0, 0, 1280, 92},
       {0, 932, 1280, 92},
       {10, 16, 1264, 814}},
      // A screen smaller than the game shrinks it.
      {{320, 240},
       {640, 420},
       0.5,
       {0, 15, 320, 210},
       {0, 0, 320, 15},
       {0, 225, 320, 15},
       {2, 4, 316, 204}},
      // The script's own size; one that fits exactly leaves empty bars.
      {{1024, 768},
       {800, 600},
       1.28,
       {0, 0, 1024, 768},
       {0, 0, 0, 768},
       {1024, 0, 0, 768},
       {6, 10, 1014, 752}},
      // No size is the usual 640 x 420; no screen still a picture.
      {{960, 630},
       {0, -5},
       1.5,
       {0, 0, 960, 630},
       {0, 0, 0, 630},
       {960, 0, 0, 630},
       {7, 12, 948, 611}},
  };
  for (const auto& c : cases) {
    const MonitorFit fit = FitMonitor(c.screen, c.logical);
    const std::string context =
        std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale) << context;
    EXPECT_EQ(fit.picture, c.picture) << context;
    EXPECT_EQ(fit.bars[0], c.bar0) << context;
    EXPECT_EQ(fit.bars[1], c.bar1) << context;
    EXPECT_EQ(fit.text_box, c.text_box) << context;
  }
  const MonitorFit nothing = FitMonitor({0, 0}, {640, 420});
  EXPECT_GT(nothing.scale, 0);
}

class Monitor : public testing::EngineTest {
 protected:
  Monitor() {
    monitor().screen_area = [this] { return screen_area; };
  }
  Screen& screen() { return main_window->screen; }
  MonitorWindow& monitor() { return main_window->screen.monitor; }
  PointerState& pointer() { return screen().pointer.state; }
  // An area of the scene group, as "click" adds them.
  int AddArea(Rect place, const std::string& request, const std::string& pressed = "") {
    return pointer().areas.Add(AreaGroup::Scene, Area{.x = place.left,
                                                      .y = place.top,
                                                      .height = place.height,
                                                      .width = place.width,
                                                      .cursor = 3,
                                                      .text = "normal.bmp",
                                                      .request = request,
                                                      .pressed = pressed});
  }
  void Click(int x, int y) {
    monitor().image->on_mouse_move(LeftAt(x, y));
    monitor().image->on_mouse_down(LeftAt(x, y));
    monitor().image->on_mouse_up(LeftAt(x, y));
  }
  bool Press(Memo& box, int key, const std::string& text) {
    KeyEvent event{key, text};
    const bool passed = box.on_key_press(event);
    box.on_key_up(event);
    return passed;
  }
  Rect screen_area{0, 0, 960, 630};  // 640 x 420 enlarged by 1.5
};

TEST_F(Monitor, ModeFourShowsTheMonitorInsteadOfTheMainWindow) {
  screen_area = {0, 0, 1920, 1080};
  Run("modo= 4,,,FF0000");
  EXPECT_EQ(screen().display_mode, DisplayMode::kMonitor);
  EXPECT_TRUE(monitor().Shown());
  EXPECT_FALSE(screen().window.Visible());
  EXPECT_DOUBLE_EQ(screen().settings.monitor_scale, 1080.0 / 420);
  EXPECT_EQ(monitor().image->Width(), 1645);
  EXPECT_EQ(monitor().backing.Width(), 1645);
  EXPECT_EQ(monitor().backing.Height(), 1080);
  EXPECT_EQ(monitor().bars[0]->ColorValue(), HexToColor("FF0000"));
  EXPECT_EQ(monitor().PanelOnScreen(), (Rect{137, 0, 1645, 1080}));

  Run("setmode= 4,800,abc");  // a height that is no number is 420
  EXPECT_EQ(monitor().logical, (Size{800, 420}));
  Run("border4= 00FF00");
  EXPECT_EQ(monitor().bars[1]->ColorValue(), HexToColor("00FF00"));

  // Any other mode brings the main window back.
  Run("modo= 1");
  EXPECT_FALSE(monitor().Shown());
  EXPECT_TRUE(screen().window.Visible());
  EXPECT_DOUBLE_EQ(screen().settings.monitor_scale, 1.0);
}

TEST_F(Monitor, ARunShowsWhatItDrewAndAStartResetsTheWindowsParts) {
  screen_area = {0, 0, 640, 420};
  Run("modo= 4");
  monitor().caption->SetText("legenda");
  monitor().answer_box->SetVisible(true);
  Run("paint 10,10,20,20,00FF00");
  EXPECT_EQ(monitor().image->Picture().Pixel(15, 15), HexToColor("00FF00"));
  EXPECT_EQ(monitor().caption->Text(), "");
  EXPECT_FALSE(monitor().answer_box->Visible());
}

TEST_F(Monitor, AReleaseGivesItsOffsetInTheGamesCoordinates) {
  WriteScript("porta", "reg= 1,ok");
  Run("modo= 4");
  const int door = AddArea({40, 40, 100, 60}, "porta&Ptx=2");
  Click(40 + 30, 40 + 31);
  EXPECT_EQ(R(1), "ok");
  EXPECT_EQ(pointer().click_offset_x, 20);  // 30 / 1.5
  EXPECT_EQ(pointer().click_offset_y, 20);  // 31 / 1.5, truncated
  EXPECT_EQ(pointer().hovered_area, door);

  // The later of two overlapping areas takes the hover and its cursor.
  const int later = AddArea({60, 60, 10, 10}, "");
  monitor().image->on_mouse_move(LeftAt(65, 65));
  EXPECT_EQ(pointer().hovered_area, later);
  monitor().image->on_mouse_move(LeftAt(300, 300));
  EXPECT_EQ(pointer().hovered_area, -1);
  EXPECT_EQ(monitor().image->CursorCode(), 0);

  // A web address is opened, not run.
  WriteScript("http", "reg= 1,run");
  AddArea({200, 200, 10, 10}, "http://exemplo");
  Click(205, 205);
  EXPECT_EQ(R(1), "ok");
}

TEST_F(Monitor, APressRunsTheSceneClickOnlyOffTheAreas) {
  WriteScript("cena", "inc 3");
  WriteScript("porta", "inc 4");
  Run("modo= 4\ntela= nada.bmp,cena");  // the picture is missing: no request kept
  pointer().scene_click_request = "cena";
  AddArea({0, 0, 50, 50}, "porta");
  Click(10, 10);
  EXPECT_EQ(R(3), "");
  EXPECT_EQ(R(4), "1");
  pointer().scene_click_request = "cena";  // the run cleared it
  Click(100, 100);
  EXPECT_EQ(R(3), "1");
  // The captions run it too, when it is set.
  pointer().scene_click_request = "cena";
  monitor().caption->on_mouse_down(LeftAt(1, 1));
  EXPECT_EQ(R(3), "2");
  pointer().scene_click_request.clear();
  monitor().caption_shadow->on_mouse_down(LeftAt(1, 1));
  EXPECT_EQ(R(3), "2");
}

TEST_F(Monitor, APressedPictureShowsWhileHeld) {
  testing::WriteBmp(dir / "preso.bmp", 10, 10, std::vector<uint32_t>(100, 0xFF0000));
  testing::WriteBmp(dir / "normal.bmp", 10, 10, std::vector<uint32_t>(100, 0x00FF00));
  Run("modo= 4");
  AddArea({20, 20, 30, 30}, "", "preso.bmp");
  monitor().image->on_mouse_move(LeftAt(25, 25));
  monitor().image->on_mouse_down(LeftAt(25, 25));
  EXPECT_EQ(monitor().image->Picture().Pixel(35, 35), HexToColor("FF0000"));  // stretched
  monitor().image->on_mouse_up(LeftAt(25, 25));
  EXPECT_EQ(monitor().image->Picture().Pixel(35, 35), HexToColor("00FF00"));
}

TEST_F(Monitor, EnterInTheAnswerBoxStoresOrRunsATypedCommand) {
  WriteScript("depois", "inc 6");
  WriteScript("abrir", "reg= 7,aberto");
  WriteScript("sala", "reg= 8,sala");
  WriteScript("comandos", "ABRIR PORTA|abrir");
  Run("modo= 4\nscriptcmd= comandos");
  Keyboard& keyboard = screen().keyboard;
  Memo& box = *monitor().answer_box;

  // An answer: stored, the box hidden, the request after it run.
  keyboard.answer_register = 5;
  keyboard.after_answer = "depois";
  box.SetVisible(true);
  box.SetText("resposta");
  EXPECT_TRUE(Press(box, 'A', "a"));
  EXPECT_FALSE(Press(box, vk::kEnter, "\r"));
  EXPECT_EQ(R(5), "resposta");
  EXPECT_EQ(R(6), "1");
  EXPECT_FALSE(box.Visible());

  // A command box: the typed command's request, stored and run.
  monitor().command_box = true;
  box.SetText("abrir porta");
  Press(box, vk::kEnter, "\r");
  EXPECT_EQ(R(7), "aberto");
  EXPECT_EQ(R(5), "abrir");
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(keyboard.last_command, "ABRIR PORTA");
  // An unknown one runs the request after the answer; an empty one the place.
  box.SetText("voar");
  Press(box, vk::kEnter, "\r");
  EXPECT_EQ(R(5), "");
  EXPECT_EQ(R(6), "2");
  main_window->game.current_location = "sala";
  Press(box, vk::kEnter, "\r");
  EXPECT_EQ(R(8), "sala");
}

TEST_F(Monitor, TheScrollViewerLiesOnThePictureAndTheWheelScrollsIt) {
  std::string words;
  for (int i = 0; i < 200; ++i) words += "palavra ";
  Run("modo= 4\nmemo " + words + ",10,20,100,50");
  ScrollViewer& viewer = *monitor().viewer;
  EXPECT_TRUE(viewer.Visible());
  EXPECT_EQ(viewer.box->Left(), 15);
  EXPECT_EQ(viewer.box->Top(), 30);
  EXPECT_EQ(viewer.box->Width(), 150);
  EXPECT_FALSE(screen().scroll_viewer->Visible());
  ASSERT_GT(viewer.scroll.maximum, 0);
  const int step = std::min(viewer.scroll.step, viewer.scroll.maximum);
  EXPECT_TRUE(monitor().kit.window.on_wheel(-120));
  EXPECT_EQ(viewer.scroll.position, step);
  EXPECT_EQ(viewer.content->Top(), -step * viewer.scroll.step);
  Run("reg= 1,x");
  EXPECT_FALSE(viewer.Visible());
}

}  // namespace
}  // namespace velora
