// A second window kit beside the main window's: its pointer reaches its own
// areas and its owner, never the main window's.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "view/window_kit.h"

namespace velora {
namespace {

using testing::EngineTest;
using testing::LeftAt;

// Notes what the kit asked of it.
class NotingOwner : public KitOwner {
 public:
  // Fills the given place green so the test can tell where the kit asked for the pressed picture.
  void DrawAreaPicture(const std::string& name, Bitmap& onto, Rect place) override {
    pictures.push_back(name);
    onto.FillRect(place, 0x00FF00);
  }
  void PlayClickSound(const std::string& name) override { sounds.push_back(name); }
  // Records the request and start line joined by @, so one string shows both arguments.
  void RunRequest(const std::string& request, int start_line) override {
    requests.push_back(request + "@" + std::to_string(start_line));
  }
  ScriptState& KitScript() override { return script; }

  ScriptState script;
  std::vector<std::string> pictures, sounds, requests;
};

class SecondKit : public EngineTest {
 protected:
  // Builds a white 100 by 100 face and registers it as the kit's only surface, in the Scene group
  // with scene rules.
  SecondKit() {
    face = kit.Make<ImageControl>(&kit.window);
    face->SetBounds(0, 0, 100, 100);
    face->Picture().AllocateUninitialized(100, 100);
    face->Picture().Fill(0xFFFFFF);
    kit.AddSurface({.name = "face",
                    .image = face,
                    .canvas = &face->Picture(),
                    .group = AreaGroup::Scene,
                    .scene_rules = true});
  }
  static Area AreaAt(int x, int y, const std::string& request) {
    Area a;
    // Every area is 20 by 20 with cursor 2, so a point up to 19 pixels past its corner is inside.
    a.x = x, a.y = y, a.width = 20, a.height = 20, a.request = request, a.cursor = 2;
    return a;
  }
  // Moving first lets the pointer find the hovered area before the press.
  void Click(ImageControl& image, PointerHandler& pointer, int x, int y) {
    pointer.Move(image, LeftAt(x, y));
    pointer.Down(image, LeftAt(x, y));
    pointer.Up(image, LeftAt(x, y));
  }

  NotingOwner owner;
  WindowKit kit{owner, services.clock};
  ImageControl* face;
};

TEST_F(SecondKit, PointerEventsReachTheKitsOwnAreasAndOwner) {
  WriteScript("principal", "inc 1");
  Area pressed = AreaAt(10, 10, "janela");
  pressed.pressed = "botao.bmp";
  pressed.sound = "clique.wav";
  kit.pointer.state.areas.Add(AreaGroup::Scene, pressed);
  main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, AreaAt(10, 10, "principal"));

  Click(*face, kit.pointer, 15, 15);
  // A request that is not a label is run with start line -1.
  EXPECT_EQ(owner.requests, std::vector<std::string>{"janela@-1"});
  EXPECT_EQ(owner.sounds, std::vector<std::string>{"clique.wav"});
  EXPECT_EQ(owner.pictures, std::vector<std::string>{"botao.bmp"});
  EXPECT_EQ(face->Picture().Pixel(15, 15), Color{0x00FF00});
  EXPECT_EQ(face->CursorCode(), 2);
  // The offset is 15 minus the area's x of 10.
  EXPECT_EQ(kit.pointer.state.click_offset_x, 5);
  // The main window saw nothing of it.
  EXPECT_EQ(main_window->screen.pointer.state.hovered_area, -1);
  EXPECT_EQ(main_window->screen.pointer.state.button_name, "");
  // Register 1 stays empty because the main window's principal script never ran.
  EXPECT_EQ(R(1), "");

  // And the main window's areas answer only the main window's surfaces.
  kit.pointer.Move(*main_window->screen.controls.scene, LeftAt(15, 15));
  // Area 0 stays hovered because the kit's pointer ignores a surface it does not own.
  EXPECT_EQ(kit.pointer.state.hovered_area, 0);  // unchanged: not its surface
  Click(*main_window->screen.controls.scene, main_window->screen.pointer, 15, 15);
  EXPECT_EQ(R(1), "1");
  EXPECT_EQ(owner.requests.size(), 1u);
}

TEST_F(SecondKit, AnAreaLabelResumesTheOwnersScript) {
  owner.script.name = "janela";
  owner.script.lines.Replace({"linha", ":fim", "outra"});
  kit.pointer.state.areas.Add(AreaGroup::Scene, AreaAt(0, 0, ":fim"));
  Click(*face, kit.pointer, 5, 5);
  EXPECT_EQ(owner.requests, std::vector<std::string>{"janela@2"});
}

}  // namespace
}  // namespace velora
