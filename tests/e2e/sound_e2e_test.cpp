// Sound files that are not what they say: the player plays on and a
// termination signal still ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "e2e/player_process.h"
#include "support/wave_bytes.h"

namespace velora {
namespace {

using namespace std::chrono_literals;
using testing::RunningProgram;
using testing::TempDir;

// Generous for the sanitizers; a player that does not end never gets there.
constexpr auto kEndLimit = 10s;

// The player started from its game folder, as the Windows one always was.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : was_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(was_); }

 private:
  std::filesystem::path was_;
};

std::string Register1(const TempDir& dir) {
  const auto registers = testing::ConfigLines(dir / "Teste.rgs");
  return registers.size() > 1 ? registers[1] : "";
}

// Music the player cannot open is an error that ends the script; an effect
// it cannot play is silence and the script goes on.
TEST(Sound, BadSoundFilesNeitherCrashNorHangThePlayer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const struct {
    const char* name;
    const char* command;
    const char* register_1;  // at the end
  } kCases[] = {
      {"music with no channels", "play canal0.wav", "antes"},
      {"music from a pipe", "play fila.wav", "antes"},
      {"an effect from an endless device", "playsnd zero.wav", "adiante"},
      {"an effect waited for from a pipe", "playsnd fila.wav,on", "adiante"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing::WriteFixtureGame(dir.path());
    testing::WriteBytes(dir / "canal0.wav", testing::WaveBytes({.channels = 0}));
    ASSERT_EQ(mkfifo((dir / "fila.wav").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.wav");
    testing::WriteScript(
        dir, "start",
        {"reg= 1,antes", "saveregs", c.command, "reg= 1,adiante", ":a", "pausa 10", "goto a"});
    const InFolder in_game_folder(dir.path());
    RunningProgram player(testing::PlayerArgs(dir, "dblclick 50 50\n"), dir);
    for (auto waited = 0ms; waited < 30s && Register1(dir) != "antes"; waited += 20ms)
      std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(500ms);  // the sound command's turn
    player.Signal(SIGTERM);
    if (!player.WaitForExit(kEndLimit)) {
      ADD_FAILURE() << "the player did not end";
      continue;
    }
    EXPECT_EQ(player.outcome().status, 0) << player.outcome().errors;
    EXPECT_EQ(Register1(dir), c.register_1);
  }
}

}  // namespace
}  // namespace velora
