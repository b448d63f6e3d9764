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
  form->scene_backing.Fill(0x00FF00);
  form->LoadPicture("porta.bmp", *form->scene);
  EXPECT_EQ(form->scene_backing.Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(form->scene_backing.Pixel(1, 0), 0x0000FFu);
  EXPECT_EQ(form->staging->Picture().Width(), 2);
  EXPECT_TRUE(form->staging->Picture().transparent);
  EXPECT_EQ(form->staging->Picture().transparent_color, kColorKey);
}

TEST_F(LoadPictureTest, EmptyNameClearsTheTargetItself) {
  form->LoadPicture("abre.bmp", *form->backdrop);
  ASSERT_FALSE(form->backdrop->Picture().IsEmpty());
  form->LoadPicture("", *form->backdrop);
  EXPECT_TRUE(form->backdrop->Picture().IsEmpty());

  form->scene_backing.Fill(0x010203);
  form->LoadPicture("", *form->scene);
  EXPECT_TRUE(form->scene->Picture().IsEmpty());
  EXPECT_EQ(form->scene_backing.Pixel(5, 5), 0x010203u);
}

TEST_F(LoadPictureTest, FormatIsChosenByLowerCaseSubstring) {
  testing::WriteBmp(dir / "CAIXA.BMP", 3, 3, std::vector<uint32_t>(9, 0x112233));
  form->LoadPicture("CAIXA.BMP", *form->backdrop);
  EXPECT_TRUE(form->backdrop->Picture().IsEmpty());  // no format matches
  form->LoadPicture("caixa.bmp", *form->backdrop);   // the file itself is found whatever its case
  EXPECT_EQ(form->backdrop->Picture().Width(), 3);
  form->LoadPicture("falta.bmp", *form->backdrop);  // missing: the picture stays
  EXPECT_EQ(form->backdrop->Picture().Width(), 3);
}

TEST_F(LoadPictureTest, PngErrorsReachTheCaller) {
  EXPECT_THROW(form->LoadPicture("nada.png", *form->backdrop), PlatformError);
  testing::WriteBytes(dir / "ruim.png", "garbage");
  EXPECT_THROW(form->LoadPicture("ruim.png", *form->scene), PlatformError);
}

TEST_F(LoadPictureTest, ImageFolderIsPrefixed) {
  std::filesystem::create_directory(dir / "Figuras");
  testing::WriteBmp(dir / "Figuras/sol.bmp", 5, 1, std::vector<uint32_t>(5, 0xFFFF00));
  form->game.image_folder = dir / "figuras/";
  form->LoadPicture("sol.bmp", *form->command_panel);
  EXPECT_EQ(form->panel_backing.Pixel(4, 0), 0x00FFFFu);
}

TEST_F(LoadPictureTest, ArcadeVariantsReadTheGameFolderWithoutStaging) {
  std::filesystem::create_directory(dir / "jogo");
  testing::WriteBmp(dir / "jogo/nave.bmp", 2, 2, std::vector<uint32_t>(4, 0xFF00FF));
  form->game.game_folder = dir / "jogo/";
  form->LoadPicture("abre.bmp", *form->scene);  // stage something first
  form->LoadArcadePicture("nave.bmp", *form->hud_image);
  EXPECT_EQ(form->hud_image->Picture().Width(), 2);
  EXPECT_TRUE(form->hud_image->Picture().transparent);
  EXPECT_EQ(form->staging->Picture().Width(), 4);  // the staging image is untouched

  Bitmap sprite(7, 7);
  form->LoadArcadePicture("", sprite);
  EXPECT_EQ(sprite.Width(), 7);  // an empty name leaves the bitmap
  form->LoadArcadePicture("nave.bmp", sprite);
  EXPECT_EQ(sprite.Width(), 2);
  EXPECT_EQ(sprite.transparent_color, kColorKey);
}

}  // namespace
}  // namespace velora
