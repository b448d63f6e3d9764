/*
 * Drives the screen's pointer handler with synthetic Move, Down and Up events on the scene,
 * backdrop and text-page controls. It then checks the shared pointer state, cursor codes, which
 * scripts ran and which sounds played. Areas are added straight into pointer.state.areas by group,
 * and most tests move the pointer over a spot before pressing there, so the hovered area is set
 * first. Results are read from registers through R, from the trace, and from the fixture's audio
 * record. Later tests cover request strings with parameters, label requests during a waiting run,
 * and dragging the window by its backdrop.
 */
#include <gtest/gtest.h>

#include "platform/application.h"
#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;
using Pointer = EngineTest;
using testing::LeftAt;

// Builds an Area from a rectangle, a request and a cursor code; the cursor is 1 unless given.
Area Rect(int x, int y, int w, int h, const std::string& request, int cursor = 1) {
  Area a;
  a.x = x, a.y = y, a.width = w, a.height = h, a.request = request, a.cursor = cursor;
  return a;
}

// Two overlapping scene areas span 10 to 30 and 20 to 40 on each axis. Where both cover the point,
// the later index 1 wins; (15,15) lies only in the first; (10,10) is the first's corner and counts
// as inside; x 41 is past both.
TEST_F(Pointer, HoverTakesTheHighestIndexAndIncludesEdges) {
  main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, Rect(10, 10, 20, 20, "baixo", 3));
  main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, Rect(20, 20, 20, 20, "cima", 7));
  EXPECT_EQ(HitTest(main_window->screen.pointer.state.areas, AreaGroup::Scene, 25, 25), 1);
  EXPECT_EQ(HitTest(main_window->screen.pointer.state.areas, AreaGroup::Scene, 15, 15), 0);
  EXPECT_EQ(HitTest(main_window->screen.pointer.state.areas, AreaGroup::Scene, 30, 30), 1);
  EXPECT_EQ(HitTest(main_window->screen.pointer.state.areas, AreaGroup::Scene, 10, 10),
            0);  // the corner is inside
  EXPECT_EQ(HitTest(main_window->screen.pointer.state.areas, AreaGroup::Scene, 41, 25), -1);
  EXPECT_EQ(HitTest(main_window->screen.pointer.state.areas, AreaGroup::Panel, 25, 25),
            -1);  // other groups are apart
  // Hovering copies the hit area's cursor 7 to the control. Off every area the scene's cursor
  // becomes 0, while the backdrop shows its own code 4.
  main_window->screen.pointer.Move(*main_window->screen.controls.scene, LeftAt(25, 25));
  EXPECT_EQ(main_window->screen.pointer.state.hovered_area, 1);
  EXPECT_EQ(main_window->screen.controls.scene->CursorCode(), 7);
  main_window->screen.pointer.Move(*main_window->screen.controls.scene, LeftAt(100, 100));
  EXPECT_EQ(main_window->screen.controls.scene->CursorCode(), 0);
  main_window->screen.pointer.Move(*main_window->screen.controls.backdrop, LeftAt(100, 100));
  EXPECT_EQ(main_window->screen.controls.backdrop->CursorCode(), 4);  // the backdrop's own hand
}

// Down names the button btlf. Up then runs the hovered area's request, records click_offset_x as
// the release's 7 (the area starts at 0, not at the press's 5), and clears the name.
TEST_F(Pointer, ReleaseRunsTheAreaRequest) {
  WriteScript("porta", "inc 1");
  main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, Rect(0, 0, 10, 10, "porta"));
  main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, Rect(50, 50, 10, 10, ""));
  main_window->screen.pointer.Move(*main_window->screen.controls.scene, LeftAt(5, 5));
  main_window->screen.pointer.Down(*main_window->screen.controls.scene, LeftAt(5, 5));
  EXPECT_EQ(main_window->screen.pointer.state.button_name, "btlf");
  main_window->screen.pointer.Up(*main_window->screen.controls.scene, LeftAt(7, 8));
  EXPECT_EQ(R(1), "1");
  EXPECT_EQ(main_window->screen.pointer.state.click_offset_x, 7);
  EXPECT_EQ(main_window->screen.pointer.state.button_name, "");
  main_window->screen.pointer.Move(*main_window->screen.controls.scene, LeftAt(55, 55));
  main_window->screen.pointer.Down(*main_window->screen.controls.scene, LeftAt(55, 55));
  main_window->screen.pointer.Up(*main_window->screen.controls.scene,
                                 LeftAt(55, 55));  // an empty request runs nothing
  EXPECT_EQ(R(1), "1");
}

// An area's sound is named from the game folder, wherever the player was
// started; one that would leave the game's folders plays nothing.
TEST_F(Pointer, AreaSoundsComeFromTheGameFolder) {
  // Only a name inside the game folder plays, resolved against dir. A parent path and an absolute
  // path play nothing, so exactly one sound is recorded.
  for (const std::string sound : {"clique.wav", "../fora.wav", "/tmp/fora.wav"}) {
    // Clearing the group first leaves only this round's area to be hit.
    main_window->screen.pointer.state.areas.ClearGroup(AreaGroup::Scene);
    Area area = Rect(0, 0, 10, 10, "");
    area.sound = sound;
    main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, area);
    main_window->screen.pointer.Move(*main_window->screen.controls.scene, LeftAt(5, 5));
    main_window->screen.pointer.Down(*main_window->screen.controls.scene, LeftAt(5, 5));
    main_window->screen.pointer.Up(*main_window->screen.controls.scene, LeftAt(5, 5));
  }
  EXPECT_EQ(audio.played, std::vector<std::string>{dir / "clique.wav"});
}

// While the button is held, the scene shows the area's pressed picture, its red reading 0x0000FF.
// The release restores the area's text picture.
TEST_F(Pointer, PressedPictureWhileHeld) {
  testing::WriteBmp(dir / "solto.bmp", 4, 4, std::vector<uint32_t>(16, 0x00FF00));
  testing::WriteBmp(dir / "preso.bmp", 4, 4, std::vector<uint32_t>(16, 0xFF0000));
  Area a = Rect(10, 10, 4, 4, "");
  a.text = "solto.bmp";
  a.pressed = "preso.bmp";
  main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, a);
  main_window->screen.pointer.Move(*main_window->screen.controls.scene, LeftAt(11, 11));
  main_window->screen.pointer.Down(*main_window->screen.controls.scene, LeftAt(11, 11));
  EXPECT_EQ(main_window->screen.controls.scene->Picture().Pixel(12, 12), 0x0000FFu);
  main_window->screen.pointer.Up(*main_window->screen.controls.scene, LeftAt(11, 11));
  EXPECT_EQ(main_window->screen.controls.scene->Picture().Pixel(12, 12), 0x00FF00u);
}

// The click fires at 20 on the clock, during pausa 20 while the run waits. Moving the run to :fuga
// skips reg= 1,seguiu, so register 1 stays empty.
TEST_F(Pointer, LabelRequestWhileARunWaits) {
  // The waiting run is moved to the label; nothing new starts.
  services.clock.CallLater(20, [&] {
    main_window->screen.pointer.Move(*main_window->screen.controls.scene, LeftAt(1, 1));
    main_window->screen.pointer.Down(*main_window->screen.controls.scene, LeftAt(1, 1));
    main_window->screen.pointer.Up(*main_window->screen.controls.scene, LeftAt(1, 1));
  });
  Run("linktel= sair,:fuga,0,0\npausa 20\nreg= 1,seguiu\nfim\n:fuga\nreg= 2,fugiu");
  EXPECT_EQ(R(1), "");
  EXPECT_EQ(R(2), "fugiu");
  // With no run in progress, the label resumes the current script there.
  main_window->game.registers.SetValue(2, "");
  // No Down comes before this Up: a release alone on an area whose request is a label resumes the
  // current script at that label.
  main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, Rect(0, 0, 10, 10, ":fuga"));
  main_window->screen.pointer.Move(*main_window->screen.controls.scene, LeftAt(1, 1));
  main_window->screen.pointer.Up(*main_window->screen.controls.scene, LeftAt(1, 1));
  EXPECT_EQ(R(2), "fugiu");
}

// getclick reads the preset last press, 12 and 34. param= reads prm and Prx but traces PRM as
// unknown, so the names are not matched blind to case.
TEST_F(Pointer, ClickCommands) {
  main_window->screen.pointer.state.last_press_x = 12;
  main_window->screen.pointer.state.last_press_y = 34;
  runner->RunRequest("t&Prm=abc&Prx=9", -1);  // no such script; the parameters stay
  WriteScript("t", "getclick 1,2\nparam= 3,prm\nparam= 4,Prx\nparam= 5,PRM\nzeralinks tel");
  main_window->script.request_params.prm = "abc";
  runner->RunRequest("t&Prm=abc&Prx=9", -1);
  EXPECT_EQ(R(1), "12");
  EXPECT_EQ(R(2), "34");
  EXPECT_EQ(R(3), "abc");
  EXPECT_EQ(R(4), "9");
  EXPECT_TRUE(TraceHas("param= 5,PRM <--- parâmetro desconhecido"));
}

// On the text page, presses go through TextPageDown and TextPageUp. A right press is named btrg
// and its y is kept in last_press_y; the release clears the name.
TEST_F(Pointer, TextPageRemembersPressesForStop) {
  main_window->screen.SetDisplayMode(DisplayMode::kTextPage);
  MouseEvent e = LeftAt(30, 40);
  e.button = MouseButton::Right;
  main_window->screen.TextPageDown(e);
  EXPECT_EQ(main_window->screen.pointer.state.button_name, "btrg");
  EXPECT_EQ(main_window->screen.pointer.state.last_press_y, 40);
  main_window->screen.TextPageUp(e);
  EXPECT_EQ(main_window->screen.pointer.state.button_name, "");
}

// A drag from (50,50) to (60,45) moves the window by the same (+10,-5), to (110,95). After Up,
// further moves leave the window where it is.
TEST_F(Pointer, DraggingTheBackdropMovesTheWindow) {
  main_window->screen.window.MoveTo(100, 100);
  main_window->screen.pointer.Move(*main_window->screen.controls.backdrop, LeftAt(50, 50));
  main_window->screen.pointer.Down(*main_window->screen.controls.backdrop, LeftAt(50, 50));
  main_window->screen.pointer.Move(*main_window->screen.controls.backdrop, LeftAt(60, 45));
  EXPECT_EQ(main_window->screen.window.ScreenLeft(), 110);
  EXPECT_EQ(main_window->screen.window.ScreenTop(), 95);
  main_window->screen.pointer.Up(*main_window->screen.controls.backdrop, LeftAt(60, 45));
  main_window->screen.pointer.Move(*main_window->screen.controls.backdrop, LeftAt(80, 80));
  EXPECT_EQ(main_window->screen.window.ScreenLeft(), 110);
}

}  // namespace
}  // namespace velora
