// Scripts playing through the sound card's module: SDL's disk driver writes
// what the card would play to a file, its dummy driver plays to nowhere.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/command_registry.h"
#include "app/runner.h"
#include "platform/audio.h"
#include "platform/null_services.h"
#include "platform/system_clock.h"
#include "script/interpreter.h"
#include "script/trace.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

// The fixture game in `folder` with the mixer's audio, running "t.scp".
struct MixerGame {
  explicit MixerGame(const std::string& folder)
      : audio(MakeMixerAudio(clock, nullptr, VELORA_MODULE_DIR)),
        main_window(GameLocation{folder, "Teste"},
                    Services{null.clock, *audio, null.http, null.idle, null.browsers, null.pointer,
                             null.random, ""}),
        folder(folder) {
    main_window.StartGame();
    main_window.AttachRunner(runner);
  }
  // Runs `script` and returns the errors it reported.
  std::vector<std::string> Run(const std::string& script) {
    errors.clear();
    testing::WriteBytes(folder + "/t.scp", script);
    runner.RunRequest("t", -1);
    return errors;
  }
  void WaitForTheMusicToEnd() {
    while (audio->MusicPlaying()) clock.Sleep(5);
  }

  NullServices null{testing::GuiPump()};
  SystemClock clock{testing::GuiPump()};
  std::unique_ptr<Audio> audio;
  testing::TestWindow main_window;
  std::string folder;
  TraceSink trace;
  CommandTable table = BuildCommandTable();
  Interpreter engine{main_window.script, main_window.game, main_window, table, trace};
  std::vector<std::string> errors;
  ScriptRunner runner{main_window, engine, [this](const std::string& e) { errors.push_back(e); }};
};

TEST(SoundOutput, MusicPlayedByAScriptReachesTheDevice) {
  testing::TempDir dir;
  const std::string output = dir / "saida.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  testing::WriteFixtureGame(dir.path());
  testing::WriteWave(dir / "musica.wav", 2205);
  {
    MixerGame game(dir.path());
    EXPECT_TRUE(game.Run("play musica.wav\r\n").empty());
    game.WaitForTheMusicToEnd();
    EXPECT_TRUE(game.audio->MusicAtEnd());
  }
  const std::string bytes = testing::ReadBytes(output);
  EXPECT_NE(bytes.find_first_not_of('\0'), std::string::npos);
}

// Silent MPEG-1 layer III frames, 128 kbit/s at 44.1 kHz, 26 ms each.
std::string SilentMp3(int frames) {
  std::string frame(417, '\0');
  frame[0] = '\xFF', frame[1] = '\xFB', frame[2] = '\x90';
  std::string mp3;
  for (int i = 0; i < frames; ++i) mp3 += frame;
  return mp3;
}

TEST(SoundOutput, AFileCutShortPlaysWhatItHoldsOrIsAnErrorAndNothingHangs) {
  testing::TempDir dir;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::WriteFixtureGame(dir.path());
  testing::WriteWave(dir / "longa.wav", 220500);  // 10 s
  // A WAV whose header promises 2 s and holds 0.1 s.
  testing::WriteWave(dir / "curto.wav", 44100);
  testing::WriteBytes(dir / "curto.wav",
                      testing::ReadBytes(dir / "curto.wav").substr(0, 44 + 4410));
  const std::string mp3 = SilentMp3(40);
  testing::WriteBytes(dir / "curto.mp3", mp3.substr(0, mp3.size() - 200));
  // An Ogg page that stops inside its header.
  testing::WriteBytes(dir / "curto.ogg", std::string("OggS\0\x02", 6) + std::string(10, '\0'));
  const struct {
    const char* file;
    int held_ms;  // 0: cannot be opened
  } cases[] = {{"curto.wav", 100}, {"curto.mp3", 1045}, {"curto.ogg", 0}};
  MixerGame game(dir.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<std::string> errors =
        game.Run("play longa.wav\r\nplay " + std::string(c.file) + "\r\n");
    if (c.held_ms == 0) {
      EXPECT_EQ(errors.size(), 1u);
      EXPECT_FALSE(game.audio->MusicPlaying()) << "the track before is closed";
    } else {
      EXPECT_TRUE(errors.empty());
      EXPECT_LE(game.audio->MusicLeftMs(), c.held_ms);
      game.WaitForTheMusicToEnd();
      EXPECT_TRUE(game.audio->MusicAtEnd());
    }
    EXPECT_TRUE(game.Run("playsnd " + std::string(c.file) + ",on\r\n").empty());
  }
}

}  // namespace
}  // namespace velora
