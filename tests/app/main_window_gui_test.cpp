/*
 * Builds a MainWindow on a fixture game in a temporary folder, with null services, and checks what
 * it reads and writes. Construction reads and pads the configuration. StartGame reads the
 * register, name and object files and lays out the screen. WriteFilesAtExit writes the
 * configuration and, only after StartGame, the game files. Further tests give absurd sizes, remove
 * needed files and press the exit button, whose click sounds and fifth-of-a-second wait pass
 * through the recording audio and the null clock.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window.h"
#include "platform/error.h"
#include "platform/null_services.h"
#include "support/engine_fixture.h"
#include "support/fixtures.h"
#include "support/gui_pump.h"
#include "support/recording_audio.h"

namespace velora {
namespace {

using testing::ConfigLines;
using testing::TempDir;

// Every test's game is named "Teste" in its temporary folder.
GameLocation At(const TempDir& dir) {
  return {dir.path(), "Teste"};
}

TEST(Configuration, ShortFileIsPaddedTo110Lines) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  testing::WriteBytes(dir / "Teste.ini", [] {
    std::string text;
    for (int i = 0; i < 20; ++i)
      text += (i == 5 ? "30" : i == 11 || i == 12 ? "100" : "x") + std::string("\r\n");
    return text;
  }());
  NullServices services{testing::GuiPump()};
  MainWindow main_window(At(dir), services.Get());
  EXPECT_EQ(main_window.config.Size(), 110);
  EXPECT_EQ(main_window.config.Line(19), "x");
  EXPECT_EQ(main_window.config.Line(20), "");
  EXPECT_EQ(main_window.config.Line(109), "");
  EXPECT_EQ(main_window.game.registers.Count(), 30);
  // One more stored value than the count, so 30 gives 31.
  EXPECT_EQ(main_window.game.registers.Values().size(), 31u);
}

TEST(Configuration, WrittenBackToBothPlacesAtExit) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{4, "outro nome"}, {60, "intocada"}});
  {
    NullServices services{testing::GuiPump()};
    MainWindow main_window(At(dir), services.Get());
    main_window.StartGame();
    main_window.config.Set(26, "2");
    // Moving the game folder makes the exit write land in "salvo/" as well as beside the program.
    main_window.game.game_folder = dir / "salvo/";
    std::filesystem::create_directory(main_window.game.game_folder);
    main_window.game.return_script = "volta";
    main_window.WriteFilesAtExit();
  }
  for (const std::string& ini : {dir / "Teste.ini", dir / "salvo/Teste.ini"}) {
    const auto lines = ConfigLines(ini);
    ASSERT_GE(lines.size(), 110u) << ini;
    EXPECT_EQ(lines[4], "Teste");
    EXPECT_EQ(lines[5], "20");
    EXPECT_EQ(lines[8], "volta");
    EXPECT_EQ(lines[11], "400");
    EXPECT_EQ(lines[12], "300");
    EXPECT_EQ(lines[26], "2");
    EXPECT_EQ(lines[60], "intocada");
    EXPECT_EQ(lines[95], "guardado");
  }
  EXPECT_EQ(ConfigLines(dir / "salvo/Teste.rgs").size(), 21u);
  EXPECT_TRUE(std::filesystem::exists(dir / "salvo/Teste.nrg"));
}

TEST(Configuration, GameFilesAreNotWrittenBeforeTheGameStarts) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  testing::WriteBytes(dir / "Teste.rgs", "salvo\r\n");
  {
    NullServices services{testing::GuiPump()};
    MainWindow main_window(At(dir), services.Get());
    // Called without StartGame, so "Teste.rgs" is left untouched and "Teste.nrg" is never made.
    main_window.WriteFilesAtExit();
  }
  EXPECT_EQ(testing::ReadBytes(dir / "Teste.rgs"), "salvo\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "Teste.nrg"));
  EXPECT_EQ(ConfigLines(dir / "Teste.ini")[4], "Teste");
}

TEST(GameStart, ReadsTheGameFilesAndLaysOutTheScreen) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  testing::WriteBytes(dir / "teste.RGS", "a\r\nb\r\n");  // found whatever its case
  std::filesystem::remove(dir / "Teste.rgs");
  testing::WriteBytes(dir / "Teste.nrg", "nome\r\n");
  // Given unsorted, the names are read back sorted without regard to case: Alfa, beta, zeta.
  testing::WriteBytes(dir / "Teste.obz", "zeta\r\nAlfa\r\nbeta\r\n");
  NullServices services{testing::GuiPump()};
  MainWindow main_window(At(dir), services.Get());
  main_window.StartGame();
  EXPECT_EQ(main_window.game.registers.Values(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(main_window.game.registers.Name(0), "nome");
  EXPECT_EQ(main_window.game.object_names, (std::vector<std::string>{"Alfa", "beta", "zeta"}));
  EXPECT_EQ(main_window.game.game_folder_url, "file://" + dir.path());
  EXPECT_EQ(main_window.screen.controls.display_area->Left(), 10);
  EXPECT_EQ(main_window.screen.controls.display_area->Width(), 200);
  EXPECT_EQ(main_window.screen.controls.scene->Width(), 200);
  EXPECT_EQ(main_window.screen.controls.scene->Height(), 150);
  EXPECT_EQ(main_window.screen.backings.scene.Width(), 200);
  EXPECT_EQ(main_window.screen.backings.scene.Pixel(10, 10), 0x800000u);  // 000080 as BBGGRR
  EXPECT_EQ(main_window.screen.backings.panel.Width(), 160);
  EXPECT_EQ(main_window.screen.controls.command_line->Top(), 260);
  EXPECT_EQ(main_window.screen.controls.exit_button->Left(), 300);
  EXPECT_EQ(main_window.screen.controls.exit_button->Width(), 8);  // sized by its "U-" picture
  EXPECT_EQ(main_window.screen.controls.exit_caption->Left(), 310);
  EXPECT_EQ(main_window.screen.controls.exit_caption->Top(), 263);
  EXPECT_EQ(main_window.screen.controls.exit_caption->Text(), "Sair");
}

TEST(GameStart, MissingFilesAreReportedByName) {
  // A fresh game is made for each file, so only one is missing at a time, and the error must
  // contain that file's name.
  for (const char* missing : {"Teste.rgs", "Teste.obz", "Teste.obx"}) {
    TempDir dir;
    testing::WriteFixtureGame(dir.path());
    std::filesystem::remove(dir / missing);
    NullServices services{testing::GuiPump()};
    MainWindow main_window(At(dir), services.Get());
    try {
      main_window.StartGame();
      ADD_FAILURE() << missing;
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
  }
  TempDir dir;
  NullServices services{testing::GuiPump()};
  // An empty folder has no configuration, so construction itself throws.
  EXPECT_THROW(MainWindow main_window(At(dir), services.Get()),
               PlatformError);  // no configuration at all
  testing::WriteFixtureGame(dir.path(), {{11, "largo"}});
  // A width that is not a number fails at construction too.
  EXPECT_THROW(MainWindow main_window(At(dir), services.Get()), PlatformError);
}

TEST(GameStart, AbsurdSizesDoNotBringThePlayerDown) {
  TempDir dir;
  testing::WriteFixtureGame(
      dir.path(),
      {{11, "-5"}, {12, "0"}, {47, "-300"}, {58, "99999"}, {59, "99999"}, {70, "2147483647"}});
  NullServices services{testing::GuiPump()};
  MainWindow main_window(At(dir), services.Get());
  main_window.StartGame();
  main_window.screen.SetDisplayMode(DisplayMode::kScene);
  main_window.screen.DrawPicture("abre.bmp", *main_window.screen.surfaces.Named("tel"),
                                 {10, 10, 0, 0});
  main_window.screen.PresentScene();
  EXPECT_EQ(main_window.screen.window.Width(), 0);
}

TEST(ExitButton, ClicksThroughTheAudioAndEndsAfterAFifthOfASecond) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  NullServices null{testing::GuiPump()};
  testing::RecordingAudio audio;
  testing::TestWindow main_window(At(dir), Services{null.clock, audio, null.http, null.idle,
                                                    null.browsers, null.pointer, null.random, ""});
  // Pressing the exit button plays its first click from the game folder; the release plays the
  // second and then waits.
  main_window.screen.controls.exit_button->on_mouse_down(MouseEvent{});
  EXPECT_EQ(audio.played, std::vector<std::string>{dir / "clk0a.wav"});  // wherever started
  main_window.screen.controls.exit_button->on_mouse_up(MouseEvent{});
  EXPECT_EQ(audio.played, (std::vector<std::string>{dir / "clk0a.wav", dir / "clk0b.wav"}));
  // The wait runs on the null clock, which reads 200 afterwards without real time passing.
  EXPECT_EQ(null.clock.Now(), 200u);
  // ends is counted by the TestWindow, so the window is ended exactly once.
  EXPECT_EQ(main_window.ends, 1);
}

}  // namespace
}  // namespace velora
