// Script and configuration geometry far outside the window: rectangles are
// cut to their surfaces and sums never overflow (the sanitizers abort on
// either), and what is kept stays within the picture and coordinate limits.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/files.h"
#include "platform/picture_files.h"
#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;
using Geometry = EngineTest;

constexpr Color kWhiteInk = 0xFFFFFF;

// Each search resumes after the inserted value, so the inserted text is never searched again.
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
  for (size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

// Every control of the window lies within the limits, so that sums of its
// edges stay inside int.
void ExpectSaneControls(MainWindow& main, const std::string& what) {
  // These controls are checked by position and size; the bitmaps below are checked only for their
  // size.
  for (Control* c : std::initializer_list<Control*>{
           &main.screen.window, main.screen.controls.window_area, main.screen.controls.display_area,
           main.screen.controls.command_panel_area, main.screen.controls.text_page,
           main.screen.controls.message_line, main.screen.controls.scene_panel,
           main.screen.controls.scene, main.screen.controls.command_line,
           main.screen.controls.command_panel, main.screen.controls.exit_button,
           main.screen.controls.exit_caption, main.screen.controls.caption,
           main.screen.controls.caption_shadow, main.screen.controls.backdrop,
           main.screen.controls.opening_picture}) {
    EXPECT_LE(std::abs(c->Left()), kMaxCoordinate) << what;
    EXPECT_LE(std::abs(c->Top()), kMaxCoordinate) << what;
    EXPECT_TRUE(c->Width() <= kMaxPictureSide && c->Height() <= kMaxPictureSide) << what;
    // The product is taken in 64 bits, so the check does not itself overflow when a side is large.
    EXPECT_LE(int64_t{c->Width()} * c->Height(), kMaxPicturePixels) << what;
  }
  for (const Bitmap* b :
       {&main.screen.backings.scene, &main.screen.backings.panel,
        &main.screen.controls.scene->Picture(), &main.screen.controls.backdrop->Picture()})
    EXPECT_TRUE(b->IsEmpty() || PictureSizeFits(b->Width(), b->Height())) << what;
}

TEST_F(Geometry, RectanglesBeyondTheSceneAndPanelChangeNothing) {
  const int scene_width = main_window->screen.controls.scene->Width();
  ASSERT_EQ(main_window->screen.backings.scene.Width(), scene_width);
  main_window->screen.backings.scene.Fill(0);
  // The region starts one column past the right edge, and the box 500 columns past it, so not a
  // pixel of the scene may change.
  Run("clearbuf FFFFFF," + std::to_string(scene_width + 1) + ",0,10,10");
  Run("btxt= caixa," + std::to_string(scene_width + 500) + ",10,50,20,00FF00,B,000000,12");
  for (int y = 0; y < main_window->screen.backings.scene.Height(); ++y)
    for (int x = 0; x < scene_width; ++x)
      ASSERT_EQ(main_window->screen.backings.scene.Pixel(x, y), 0u) << x << "," << y;

  // Only columns scene_width - 3 to scene_width - 1 lie inside, so the last column turns white and
  // the one before the region stays black.
  Run("clearbuf FFFFFF," + std::to_string(scene_width - 3) + ",0,10,10");  // partly inside
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(scene_width - 1, 9), kWhiteInk);
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(scene_width - 4, 9), 0u);

  testing::WriteBmp(dir / "moldura.bmp", 40, 20, std::vector<uint32_t>(40 * 20, 0x808080));
  // Both clears start just past the 40 x 20 backdrop, one beyond its right edge and one beyond its
  // bottom, so its corner (39, 19) keeps its grey.
  Run("painel= moldura.bmp\nclearpan FFFFFF,41,0,10,10\nclearpan FFFFFF,0,21,10,10");
  EXPECT_EQ(main_window->screen.controls.backdrop->Picture().Pixel(39, 19), 0x808080u);
  // Starting at -5 with the largest int as width and height, this clear must still reach the far
  // corner.
  Run("clearpan FFFFFF,-5,-5,2147483647,2147483647");
  EXPECT_EQ(main_window->screen.controls.backdrop->Picture().Pixel(39, 19), kWhiteInk);
}

// Each command given huge numbers where it takes geometry.
TEST_F(Geometry, HugeScriptNumbersAreHeldToTheLimits) {
  testing::WriteBmp(dir / "sala.bmp", 4, 3, std::vector<uint32_t>(12, 0xFF0000));
  WriteScript("porta", "inc 1");
  // Every N is replaced by the same extreme value, including the sizes, text positions, font sizes
  // and heads-up places.
  const char* lines[] = {
      "legenda= texto,N,N,N,N,Arial,12,FFFFFF,000000",
      "legenda= texto,N,N,N,N,Arial,N,FFFFFF,FFFFFF",
      "modo= 3\npostxt N,N\nlnfeed= N\nlnfeed= N\nlinefeed\nfntsize= N\nlinefeed\nlinefeed\nmodo= "
      "1",
      "clearpan FFFFFF,N,N,1,1\nclearpan FFFFFF,N,0,N,N\nclearbuf FFFFFF,N,N,N,N",
      "btxt= caixa,N,N,N,N,00FF00,B,000000,12\nbtxt= caixa,N,N,,,00FF00,B,000000,12",
      "postxt N,N\nbtxt= @ir|porta e mais texto,$,$,,,00FF00,B,000000,N\nbtxt= de novo,$,$",
      "display texto,tel,N,N,N,N\ndisplay sala.bmp,fnc,N,N,N,N\ndisplay @ir|porta x,pan,N,N,N,N",
      "shape texto,N,N,N,N,porta\nshape sala.bmp,N,N,N,N,porta",
      "hud= sala.bmp\nhud= fig,sala.bmp,N,N,N,N\nhud= lnk,sala.bmp,N,N,N,N,porta\nhud= N,N\nhud= "
      "on",
      "borda= N,FF0000",
      "dispobj= sala,tel,N,N,N,N,N",
      "lnktel= sala.bmp,porta,N,N,N,N\nlnktel= texto,porta,N,N\nlnkfnc= sala.bmp,porta,N,N,N,N",
      "tela= sala.bmp,porta",
  };
  for (const char* value : {"2147483647", "-2147483648", "1000000000", "-1000000000"}) {
    for (const char* line : lines) {
      const std::string script = Replace(line, "N", value);
      Run(script);
      EXPECT_TRUE(errors.empty()) << script;
      EXPECT_LE(std::abs(main_window->screen.settings.text_y), kMaxCoordinate) << script;
      ExpectSaneControls(*main_window, script);
      // A press anywhere tests every area against the point.
      MouseEvent press;
      press.x = 5;
      press.y = 5;
      press.button = MouseButton::Left;
      main_window->screen.pointer.Down(*main_window->screen.controls.scene, press);
      main_window->screen.pointer.Up(*main_window->screen.controls.scene, press);
    }
  }
  // The last value run is -1000000000, and the caption's left edge is held at -kMaxCoordinate
  // rather than kept as given.
  EXPECT_EQ(main_window->screen.controls.caption->Left(),
            -kMaxCoordinate);  // the last caption's place, held
}

// Configuration geometry lines at the extremes, applied at the game's start
// and at a script's start.
TEST_F(Geometry, HugeConfigurationGeometryIsHeldToTheLimits) {
  const int lines[] = {11, 12, 22, 23, 24, 25, 26, 27, 28, 29, 30, 36,
                       37, 38, 39, 45, 46, 47, 48, 58, 59, 64, 65};
  for (const char* value : {"2147483647", "-2147483648", "1000000000"}) {
    for (int line : lines) {
      const std::string what = "line " + std::to_string(line) + " = " + value;
      // The fixture game is rewritten with one configuration line set to the value. StartGame
      // applies it at the game's start, and running a script applies it again at that script's
      // start.
      testing::WriteFixtureGame(dir.path(), {{line, value}});
      main_window->StartGame();
      Run("inc 1");
      ExpectSaneControls(*main_window, what);
    }
  }
}

// A 36-megapixel photo is shown as the scene: read whole, then stretched.
TEST_F(Geometry, ThirtySixMegapixelPhotoLoadsAsTheScene) {
  // 7360 x 4912 is 36,152,320 pixels. As a Color, 0x0000FF is red, filled over the left half only.
  Bitmap photo(7360, 4912);
  photo.FillRect({0, 0, 3680, 4912}, 0x0000FF);  // red left half, white right half
  WriteWholeFile(dir / "foto.jpg", EncodeJpeg(photo, 90));
  // The source bitmap is cleared before loading, so only the loaded copy stays in memory.
  photo.Clear();
  Run("tela= foto.jpg");
  EXPECT_TRUE(errors.empty());
  // The staging picture keeps the photo at its full size, while the scene gets the stretched copy.
  EXPECT_EQ(main_window->screen.controls.staging->Picture().Width(), 7360);
  EXPECT_EQ(main_window->screen.controls.staging->Picture().Height(), 4912);
  const Bitmap& scene = main_window->screen.backings.scene;
  // A Color keeps red in its low byte, so reddish means red above 0xE0 and green below 0x20, which
  // allows for JPEG error.
  auto reddish = [](Color c) { return (c & 0xFF) > 0xE0 && ((c >> 8) & 0xFF) < 0x20; };
  EXPECT_TRUE(reddish(scene.Pixel(2, scene.Height() / 2))) << std::hex << scene.Pixel(2, 2);
  EXPECT_GT((scene.Pixel(scene.Width() - 2, scene.Height() / 2) >> 8) & 0xFF, 0xE0u);
}

}  // namespace
}  // namespace velora
