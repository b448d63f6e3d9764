#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window.h"
#include "platform/error.h"
#include "platform/null_services.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::TempDir;

class LoadPictureTest : public ::testing::Test {
 protected:
  LoadPictureTest() {
    testing::WriteFixtureGame(dir.path());
    form = std::make_unique<MainWindow>(GameLocation{dir.path(), "Teste"}, services.Get());
    form->StartGame();
  }
  TempDir dir;
  NullServices services;
  std::unique_ptr<MainWindow> form;
};

TEST_F(LoadPictureTest, MagentaShowsTheSceneThrough) {
  // Left column magenta, right column red.
  testing::WriteBmp(dir / "porta.bmp", 2, 1, {0xFF00FF, 0xFF0000});
  form->screen.scene_backing.Fill(0x00FF00);
  form->screen.LoadPicture("porta.bmp", *form->screen.scene);
  EXPECT_EQ(form->screen.scene_backing.Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(form->screen.scene_backing.Pixel(1, 0), 0x0000FFu);
  EXPECT_EQ(form->screen.staging->Picture().Width(), 2);
  EXPECT_TRUE(form->screen.staging->Picture().transparent);
  EXPECT_EQ(form->screen.staging->Picture().transparent_color, kColorKey);
}

TEST_F(LoadPictureTest, EmptyNameClearsTheTargetItself) {
  form->screen.LoadPicture("abre.bmp", *form->screen.backdrop);
  ASSERT_FALSE(form->screen.backdrop->Picture().IsEmpty());
  form->screen.LoadPicture("", *form->screen.backdrop);
  EXPECT_TRUE(form->screen.backdrop->Picture().IsEmpty());

  form->screen.scene_backing.Fill(0x010203);
  form->screen.LoadPicture("", *form->screen.scene);
  EXPECT_TRUE(form->screen.scene->Picture().IsEmpty());
  EXPECT_EQ(form->screen.scene_backing.Pixel(5, 5), 0x010203u);
}

TEST_F(LoadPictureTest, FormatIsChosenByLowerCaseSubstring) {
  testing::WriteBmp(dir / "CAIXA.BMP", 3, 3, std::vector<uint32_t>(9, 0x112233));
  form->screen.LoadPicture("CAIXA.BMP", *form->screen.backdrop);
  EXPECT_TRUE(form->screen.backdrop->Picture().IsEmpty());  // no format matches
  form->screen.LoadPicture("caixa.bmp",
                           *form->screen.backdrop);  // the file itself is found whatever its case
  EXPECT_EQ(form->screen.backdrop->Picture().Width(), 3);
  form->screen.LoadPicture("falta.bmp", *form->screen.backdrop);  // missing: the picture stays
  EXPECT_EQ(form->screen.backdrop->Picture().Width(), 3);
}

TEST_F(LoadPictureTest, PngErrorsReachTheCaller) {
  EXPECT_THROW(form->screen.LoadPicture("nada.png", *form->screen.backdrop), PlatformError);
  testing::WriteBytes(dir / "ruim.png", "garbage");
  EXPECT_THROW(form->screen.LoadPicture("ruim.png", *form->screen.scene), PlatformError);
}

TEST_F(LoadPictureTest, ImageFolderIsPrefixed) {
  std::filesystem::create_directory(dir / "Figuras");
  testing::WriteBmp(dir / "Figuras/sol.bmp", 5, 1, std::vector<uint32_t>(5, 0xFFFF00));
  form->game.image_folder = dir / "figuras/";
  form->screen.LoadPicture("sol.bmp", *form->screen.command_panel);
  EXPECT_EQ(form->screen.panel_backing.Pixel(4, 0), 0x00FFFFu);
}

TEST_F(LoadPictureTest, ArcadeVariantsReadTheGameFolderWithoutStaging) {
  std::filesystem::create_directory(dir / "jogo");
  testing::WriteBmp(dir / "jogo/nave.bmp", 2, 2, std::vector<uint32_t>(4, 0xFF00FF));
  form->game.game_folder = dir / "jogo/";
  form->screen.LoadPicture("abre.bmp", *form->screen.scene);  // stage something first
  form->screen.LoadArcadePicture("nave.bmp", *form->screen.hud_image);
  EXPECT_EQ(form->screen.hud_image->Picture().Width(), 2);
  EXPECT_TRUE(form->screen.hud_image->Picture().transparent);
  EXPECT_EQ(form->screen.staging->Picture().Width(), 4);  // the staging image is untouched

  Bitmap sprite(7, 7);
  form->screen.LoadArcadePicture("", sprite);
  EXPECT_EQ(sprite.Width(), 7);  // an empty name leaves the bitmap
  form->screen.LoadArcadePicture("nave.bmp", sprite);
  EXPECT_EQ(sprite.Width(), 2);
  EXPECT_EQ(sprite.transparent_color, kColorKey);
}

}  // namespace
}  // namespace velora
