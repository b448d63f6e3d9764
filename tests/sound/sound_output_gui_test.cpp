// A WAV that a script plays as music reaches the sound card: SDL's disk
// driver writes what the card would play to a file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/command_registry.h"
#include "app/runner.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/null_services.h"
#include "script/interpreter.h"
#include "script/trace.h"
#include "support/engine_fixture.h"

namespace velora {
namespace {

TEST(SoundOutput, MusicPlayedByAScriptReachesTheDevice) {
  testing::TempDir dir;
  const std::string output = dir / "saida.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  testing::WriteFixtureGame(dir.path());
  testing::WriteWave(dir / "musica.wav", 2205);
  testing::WriteBytes(dir / "t.scp", "play musica.wav\r\n");
  NullServices null;
  SystemClock clock;
  {
    const auto audio = MakeMixerAudio(clock, nullptr, VELORA_MODULE_DIR);
    testing::TestWindow main_window(
        GameLocation{dir.path(), "Teste"},
        Services{null.clock, *audio, null.http, null.idle, null.browsers, null.pointer, ""});
    main_window.StartGame();
    TraceSink trace;
    const CommandTable table = BuildCommandTable();
    Interpreter engine(main_window.script, main_window.game, main_window, table, trace);
    std::vector<std::string> errors;
    ScriptRunner runner(main_window, engine, [&](const std::string& e) { errors.push_back(e); });
    main_window.AttachRunner(runner);
    runner.RunRequest("t", -1);
    EXPECT_TRUE(errors.empty());
    while (audio->MusicPlaying()) clock.Sleep(5);
    EXPECT_TRUE(audio->MusicAtEnd());
  }
  const std::string bytes = testing::ReadBytes(output);
  EXPECT_NE(bytes.find_first_not_of('\0'), std::string::npos);
}

}  // namespace
}  // namespace velora
