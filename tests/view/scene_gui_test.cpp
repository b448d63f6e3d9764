/*
 * Runs scene commands of the script language through the engine fixture and checks their effect on
 * the screen's backings, controls, window shape and pointer areas. Pictures are small BMPs written
 * into the game folder, and bad arguments are checked through the lines the trace records. Colours
 * read back in BBGGRR order, as kRed notes.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;
using Scene = EngineTest;

constexpr Color kRed = 0x0000FF;  // BBGGRR

// When the named script is missing, the whole command is refused: nothing is drawn and the click
// request stays empty. Once porta exists, the 2x2 picture is stretched so that even (199,149) is
// red, and a right press on the scene runs porta at once.
TEST_F(Scene, ScenePictureAndItsClickRequest) {
  testing::WriteBmp(dir / "sala.bmp", 2, 2, std::vector<uint32_t>(4, 0xFF0000));
  WriteScript("porta", "inc 1");
  Run("tela= sala.bmp,nada");
  EXPECT_TRUE(TraceHas("tela= sala.bmp,nada <--- script não existe"));
  EXPECT_NE(main_window->screen.backings.scene.Pixel(10, 10), kRed);
  EXPECT_EQ(main_window->screen.pointer.state.scene_click_request, "");

  Run("tela= sala.bmp,porta");
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(199, 149), kRed);  // stretched over the scene
  EXPECT_EQ(main_window->screen.controls.scene->Picture().Pixel(0, 0), kRed);
  EXPECT_EQ(main_window->screen.pointer.state.scene_click_request, "porta");
  MouseEvent press;
  press.x = 30;
  press.y = 40;
  press.button = MouseButton::Right;
  main_window->screen.pointer.Down(*main_window->screen.controls.scene, press);
  EXPECT_EQ(R(1), "1");
  EXPECT_EQ(main_window->screen.pointer.state.last_press_x, 30);

  main_window->screen.backings.scene.Fill(0);
  // modo= 0 switches to the text page, where tela= keeps only the request and the zeroed backing
  // stays 0.
  Run("modo= 0\ntela= sala.bmp,porta");  // the text page only takes the request
  EXPECT_EQ(main_window->screen.pointer.state.scene_click_request, "porta");
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(1, 1), 0u);
}

TEST_F(Scene, BackdropWithMagentaCornersShapesTheWindow) {
  std::vector<uint32_t> pixels(40 * 20, 0x808080);
  // pixels[0] and pixels[39] are (0,0) and (39,0), the top corners of the 40-wide backdrop. Those
  // two points are left out of the window shape, while (1,0) stays in.
  pixels[0] = pixels[39] = 0xFF00FF;
  testing::WriteBmp(dir / "moldura.bmp", 40, 20, pixels);
  Run("painel moldura.bmp");
  EXPECT_EQ(main_window->screen.window.Width(), 40);
  EXPECT_FALSE(main_window->screen.window.ShapeContains(0, 0));
  EXPECT_FALSE(main_window->screen.window.ShapeContains(39, 0));
  EXPECT_TRUE(main_window->screen.window.ShapeContains(1, 0));
  EXPECT_TRUE(main_window->screen.window.ShapeContains(20, 10));

  // The shape is reset first, so the next check shows that with config entry 93 set to "*" the
  // backdrop adds no shape.
  main_window->screen.window.SetShape({});
  main_window->config.Set(93, "*");
  Run("painel moldura.bmp");
  EXPECT_TRUE(main_window->screen.window.ShapeContains(0, 0));  // stays rectangular
  Run("painel\npainel nada.bmp");
  EXPECT_TRUE(TraceHas("painel  <--- não informou o nome do arquivo"));
  EXPECT_TRUE(TraceHas("painel nada.bmp <--- arquivo não existe"));
}

TEST_F(Scene, CaptionShadow) {
  Run("legenda= Ol\xE1,10,20,100,30,Arial,12,FFFFFF,FFFFFF");
  EXPECT_EQ(main_window->screen.controls.caption->Text(), "Ol\xE1");
  EXPECT_EQ(main_window->screen.controls.caption_shadow->Left(), 10);
  EXPECT_EQ(main_window->screen.controls.caption_shadow->Top(), 20);
  EXPECT_EQ(main_window->screen.controls.caption->Font().size, 12);
  // When the last two colours differ, the shadow moves 2 left and 2 down, to (8,22), and takes
  // 000000, read as 0. An empty size gives size 1.
  Run("legenda= Ol\xE1,10,20,100,30,Arial,,FFFFFF,000000");
  EXPECT_EQ(main_window->screen.controls.caption_shadow->Left(), 8);
  EXPECT_EQ(main_window->screen.controls.caption_shadow->Top(), 22);
  EXPECT_EQ(main_window->screen.controls.caption->Font().size, 1);
  EXPECT_EQ(main_window->screen.controls.caption_shadow->Font().color, 0u);
  Run("reg= 1,x");  // the next script hides them
  EXPECT_EQ(main_window->screen.controls.caption->Text(), "");
  EXPECT_EQ(main_window->screen.controls.caption->Top(), 1000);
}

TEST_F(Scene, TopStripShrinksTheTextPageEachTime) {
  main_window->screen.SetDisplayMode(DisplayMode::kTextPage);
  main_window->screen.settings.auto_clear = false;
  const int height = main_window->screen.controls.text_page->Height();
  // Each of the two barratop commands shrinks the page, 40 in all, and the page's top moves to 20;
  // off puts the top back at 5.
  Run("barratop on\nbarratop");
  EXPECT_EQ(main_window->screen.controls.text_page->Height(), height - 40);
  EXPECT_EQ(main_window->screen.controls.text_page->Top(), 20);
  Run("barratop off");
  EXPECT_EQ(main_window->screen.controls.text_page->Top(), 5);
}

TEST_F(Scene, OverlayShapesAndVisibility) {
  std::vector<uint32_t> hud(4 * 4, 0xFF00FF);
  hud[5] = 0x00FF00;
  testing::WriteBmp(dir / "hud.bmp", 4, 4, hud);
  main_window->screen.backings.scene.Fill(0);
  // With only one number given, the overlay is placed at y 7 with x 0, so the green source pixel
  // (1,1) lands at (1,8).
  Run("hud= hud.bmp,7\nhud= on");
  EXPECT_EQ(main_window->screen.settings.hud_x, 0);
  EXPECT_EQ(main_window->screen.settings.hud_y, 7);
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(1, 8), 0x00FF00u);
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(0, 7), 0u);  // magenta is see-through
  Run("hud= off");

  // The 4x4 picture is drawn 8x8 at (50,60), each source pixel twice as large, so source (1,1)
  // covers (52,62). The command also fills area 0 with request porta.
  Run("shape= hud.bmp,50,60,8,8,porta");
  const Area& area = main_window->screen.pointer.state.areas[0];
  EXPECT_TRUE(area.active);
  EXPECT_EQ(area.x, 50);
  EXPECT_EQ(area.width, 8);
  EXPECT_EQ(area.request, "porta");
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(52, 62), 0x00FF00u);
  Run("shape=");
  EXPECT_TRUE(TraceHas("<--- informe nome do shape/texto"));

  // The empty third argument leaves the command line shown, while each off hides its region.
  Run("visible off,off,,off");
  EXPECT_FALSE(main_window->screen.controls.display_area->Visible());
  EXPECT_FALSE(main_window->screen.controls.command_panel_area->Visible());
  EXPECT_TRUE(main_window->screen.controls.command_line->Visible());
  EXPECT_FALSE(main_window->screen.controls.exit_caption->Visible());
}

TEST_F(Scene, DownloadShowsItsPage) {
  Run("download");
  EXPECT_EQ(main_window->screen.controls.display_area->PageName(), "Down");
}

}  // namespace
}  // namespace velora
