/*
 * Checks how Screen::LoadPicture and LoadArcadePicture read picture files from a started fixture
 * game in a temporary folder, and where each result lands. Each test writes small BMPs or junk
 * bytes, loads them into one of the screen's controls, and reads pixels back from the controls or
 * the screen's backings. Pictures are written as RGB and read back in BBGGRR order, so a red
 * 0xFF0000 pixel reads 0x0000FF. Failures are checked two ways: PNG errors throw PlatformError,
 * while other formats leave the old picture in place and write a trace line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/null_services.h"
#include "script/trace.h"
#include "support/fixtures.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

using testing::TempDir;

class LoadPictureTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so dir, trace and services already exist. The game is
  // started only once its files and the trace are in place.
  LoadPictureTest() {
    testing::WriteFixtureGame(dir.path());
    trace.Open(dir / "trace.txt");
    main_window =
        std::make_unique<MainWindow>(GameLocation{dir.path(), "Teste"}, services.Get(), &trace);
    main_window->StartGame();
  }
  TempDir dir;
  TraceSink trace;
  NullServices services{testing::GuiPump()};
  // Declared last so it is destroyed first, while the trace and services it was handed are still
  // alive.
  std::unique_ptr<MainWindow> main_window;
};

// Magenta in the file lets the green backing show through, while the red column replaces it. The
// picture itself is held by the staging control, which is marked transparent with kColorKey.
TEST_F(LoadPictureTest, MagentaShowsTheSceneThrough) {
  // Left column magenta, right column red.
  testing::WriteBmp(dir / "porta.bmp", 2, 1, {0xFF00FF, 0xFF0000});
  main_window->screen.backings.scene.Fill(0x00FF00);
  main_window->screen.LoadPicture("porta.bmp", *main_window->screen.controls.scene);
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(1, 0), 0x0000FFu);
  EXPECT_EQ(main_window->screen.controls.staging->Picture().Width(), 2);
  EXPECT_TRUE(main_window->screen.controls.staging->Picture().transparent);
  EXPECT_EQ(main_window->screen.controls.staging->Picture().transparent_color, kColorKey);
}

// abre.bmp is not written by this test; the ASSERT relies on the fixture game providing it.
TEST_F(LoadPictureTest, EmptyNameClearsTheTargetItself) {
  main_window->screen.LoadPicture("abre.bmp", *main_window->screen.controls.backdrop);
  ASSERT_FALSE(main_window->screen.controls.backdrop->Picture().IsEmpty());
  main_window->screen.LoadPicture("", *main_window->screen.controls.backdrop);
  EXPECT_TRUE(main_window->screen.controls.backdrop->Picture().IsEmpty());

  // Clearing the scene control's picture must leave the scene backing's own fill untouched.
  main_window->screen.backings.scene.Fill(0x010203);
  main_window->screen.LoadPicture("", *main_window->screen.controls.scene);
  EXPECT_TRUE(main_window->screen.controls.scene->Picture().IsEmpty());
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(5, 5), 0x010203u);
}

// The format is picked from the name as given, so CAIXA.BMP loads nothing. The file lookup itself
// ignores case, which is why caixa.bmp finds the file written as CAIXA.BMP.
TEST_F(LoadPictureTest, FormatIsChosenByLowerCaseSubstring) {
  testing::WriteBmp(dir / "CAIXA.BMP", 3, 3, std::vector<uint32_t>(9, 0x112233));
  main_window->screen.LoadPicture("CAIXA.BMP", *main_window->screen.controls.backdrop);
  EXPECT_TRUE(main_window->screen.controls.backdrop->Picture().IsEmpty());  // no format matches
  main_window->screen.LoadPicture(
      "caixa.bmp",
      *main_window->screen.controls.backdrop);  // the file itself is found whatever its case
  EXPECT_EQ(main_window->screen.controls.backdrop->Picture().Width(), 3);
  main_window->screen.LoadPicture(
      "falta.bmp",
      *main_window->screen.controls.backdrop);  // missing: the picture stays
  EXPECT_EQ(main_window->screen.controls.backdrop->Picture().Width(), 3);
}

// Unlike the other formats, a missing or unreadable PNG is thrown to the caller instead of being
// traced.
TEST_F(LoadPictureTest, PngErrorsReachTheCaller) {
  EXPECT_THROW(main_window->screen.LoadPicture("nada.png", *main_window->screen.controls.backdrop),
               PlatformError);
  testing::WriteBytes(dir / "ruim.png", "garbage");
  EXPECT_THROW(main_window->screen.LoadPicture("ruim.png", *main_window->screen.controls.scene),
               PlatformError);
}

// A JPEG, BMP or GIF that cannot be read leaves the picture as it was; the
// trace says which file and why.
TEST_F(LoadPictureTest, UnreadablePicturesStayAndTheTraceSaysWhy) {
  testing::WriteBytes(dir / "ruim.jpg", "\xFF\xD8\xFF garbage");
  testing::WriteBytes(dir / "ruim.gif", "GIF89a\x01");
  testing::WriteBytes(dir / "ruim.bmp", "BM\x10");
  const struct {
    const char* name;
    std::string note;
  } cases[] = {
      {"falta.jpg", "Cannot open file \"" + dir / "falta.jpg" + "\". No such file or directory"},
      {"ruim.jpg", "Cannot read \"" + dir / "ruim.jpg" + "\" as a JPEG picture."},
      {"ruim.gif", "Cannot read \"" + dir / "ruim.gif" + "\" as a GIF picture."},
      {"ruim.bmp", "Cannot read \"" + dir / "ruim.bmp" + "\" as a picture."},
  };
  ImageControl& backdrop = *main_window->screen.controls.backdrop;
  main_window->screen.LoadPicture("abre.bmp", backdrop);
  // A copy, so the checks compare against the picture as it was before any of the failing loads.
  const Bitmap before = backdrop.Picture();
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    main_window->screen.LoadPicture(c.name, backdrop);
    EXPECT_EQ(backdrop.Picture().Width(), before.Width()) << c.name;
    EXPECT_EQ(backdrop.Picture().Pixel(0, 0), before.Pixel(0, 0)) << c.name;
    expected.push_back("picture not read: " + c.note);
  }
  std::vector<std::string> noted;
  // Only lines with the prefix are kept and the vectors are compared in order. Each failed load
  // must therefore add exactly one line, in the order of cases.
  for (const std::string& line : ReadLineFile(dir / "trace.txt"))
    if (line.starts_with("picture not read: ")) noted.push_back(line);
  EXPECT_EQ(noted, expected);
}

TEST_F(LoadPictureTest, ImageFolderIsPrefixed) {
  std::filesystem::create_directory(dir / "Figuras");
  testing::WriteBmp(dir / "Figuras/sol.bmp", 5, 1, std::vector<uint32_t>(5, 0xFFFF00));
  // The folder is created as Figuras but named figuras/, so the folder part is also found whatever
  // its case. The yellow 0xFFFF00 then reads back as 0x00FFFF on the panel backing.
  main_window->game.image_folder = dir / "figuras/";
  main_window->screen.LoadPicture("sol.bmp", *main_window->screen.controls.command_panel);
  EXPECT_EQ(main_window->screen.backings.panel.Pixel(4, 0), 0x00FFFFu);
}

TEST_F(LoadPictureTest, ArcadeVariantsReadTheGameFolderWithoutStaging) {
  std::filesystem::create_directory(dir / "jogo");
  testing::WriteBmp(dir / "jogo/nave.bmp", 2, 2, std::vector<uint32_t>(4, 0xFF00FF));
  main_window->game.game_folder = dir / "jogo/";
  // This leaves the 4-wide abre.bmp on the staging control, so the width check after the arcade
  // load shows that load went elsewhere.
  main_window->screen.LoadPicture("abre.bmp",
                                  *main_window->screen.controls.scene);  // stage something first
  main_window->screen.LoadArcadePicture("nave.bmp", *main_window->screen.controls.hud_image);
  EXPECT_EQ(main_window->screen.controls.hud_image->Picture().Width(), 2);
  EXPECT_TRUE(main_window->screen.controls.hud_image->Picture().transparent);
  EXPECT_EQ(main_window->screen.controls.staging->Picture().Width(),
            4);  // the staging image is untouched

  // LoadArcadePicture also takes a plain Bitmap. An empty name keeps its 7 by 7 size, while a real
  // load replaces it and sets the colour key.
  Bitmap sprite(7, 7);
  main_window->screen.LoadArcadePicture("", sprite);
  EXPECT_EQ(sprite.Width(), 7);  // an empty name leaves the bitmap
  main_window->screen.LoadArcadePicture("nave.bmp", sprite);
  EXPECT_EQ(sprite.Width(), 2);
  EXPECT_EQ(sprite.transparent_color, kColorKey);
}

}  // namespace
}  // namespace velora
