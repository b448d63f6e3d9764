// The map across two runs of the player: a piece revealed and saved in the
// first, read back in the second and shown with the marker and the view
// the script sets.
#include <gtest/gtest.h>

#include "e2e/player_process.h"
#include "platform/bitmap.h"

namespace velora {
namespace {

using testing::TempDir;
using testing::WriteScript;

TEST(Map, RevealedSavedAndShownAgainInTheNextRun) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{8, "volta"}, {97, "150"}});
  testing::WriteBmp(dir / "base.bmp", 300, 200, std::vector<uint32_t>(300 * 200, 0x808080));
  testing::WriteBmp(dir / "sala.bmp", 20, 10, std::vector<uint32_t>(200, 0x00FF00));
  testing::WriteBmp(dir / "voce.bmp", 6, 6, std::vector<uint32_t>(36, 0xFF0000));

  WriteScript(dir, "start", {"loadmap= base.bmp,mapa.bmp", "addmap= 40,30,sala.bmp,mapa.bmp"});
  auto run = testing::Play(dir, "dblclick 50 50\nidle\nquit\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors.find("velora:"), std::string::npos) << run.errors;

  WriteScript(
      dir, "start",
      {"loadmap= base.bmp,mapa.bmp", "voce= voce.bmp", "posmap= 10,12,20,15", "showmap= on"});
  WriteScript(dir, "volta", {"reg= 1,voltou"});
  // Then the marker dragged by 20, 10 and let go: it leaves the map.
  run = testing::Play(dir, "dblclick 50 50\nidle\nshot " + (dir / "mapa.png") +
                               "\npress 22 24\nmove 32 29\nmove 42 34\nshot " +
                               (dir / "arrastado.png") + "\nrelease 42 34\nidle\nquit\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors.find("velora:"), std::string::npos) << run.errors;

  // The display area starts at (10, 10); the view shows the map from (20, 15).
  Bitmap shot;
  ASSERT_NO_THROW(shot.LoadImageFile(dir / "mapa.png"));
  const Color green = 0x00FF00, grey = 0x808080, red = 0x0000FF;  // BBGGRR
  EXPECT_EQ(shot.Pixel(10 + 20, 10 + 15), green);                 // the piece at map (40, 30)
  EXPECT_EQ(shot.Pixel(10 + 39, 10 + 24), green);
  EXPECT_EQ(shot.Pixel(10 + 40, 10 + 24), grey);
  EXPECT_EQ(shot.Pixel(10 + 19, 10 + 15), grey);
  EXPECT_EQ(shot.Pixel(10 + 10, 10 + 12), red);  // the marker at (10, 12) in the view
  EXPECT_EQ(shot.Pixel(10 + 15, 10 + 17), red);
  EXPECT_EQ(shot.Pixel(10 + 16, 10 + 17), grey);

  // The marker follows the pointer; the map stays where it was.
  ASSERT_NO_THROW(shot.LoadImageFile(dir / "arrastado.png"));
  EXPECT_EQ(shot.Pixel(10 + 30, 10 + 22), red);
  EXPECT_EQ(shot.Pixel(10 + 10, 10 + 12), grey);
  EXPECT_EQ(shot.Pixel(10 + 20, 10 + 15), green);
  EXPECT_EQ(testing::ConfigLines(dir / "Teste.rgs")[1], "voltou");
}

}  // namespace
}  // namespace velora
