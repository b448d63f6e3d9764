// Ending the player while a script is busy: the program ends promptly and
// the game's files hold what the script did.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <thread>

#include "e2e/player_process.h"

namespace velora {
namespace {

using namespace std::chrono_literals;
using testing::ConfigLines;
using testing::RunningProgram;
using testing::TempDir;

// Register 1 counts the turns of the loop, the first before the script's own
// save, so that an end that comes at once still finds it counted; register 3
// says the script has begun.
const std::vector<std::string> kPausingLoop = {"inc 1", "reg= 3,pronto", "saveregs", ":a",
                                               "inc 1", "pausa 10",      "goto a"};
const std::vector<std::string> kBusyLoop = {"inc 1", "reg= 3,pronto", "saveregs",
                                            ":a",    "inc 1",         "goto a"};
const std::vector<std::string> kWaitForKey = {"inc 1", "reg= 3,pronto", "saveregs", "stop 4"};
// A minute of typing, a tenth of a second a letter.
const std::vector<std::string> kSlowTyping = {"modo= 0",
                                              "veltec= 100",
                                              "msg+ a",
                                              "inc 1",
                                              "reg= 3,pronto",
                                              "saveregs",
                                              "msg+ " + std::string(600, 'x')};

// Generous for the sanitizers; a player that does not end never gets there.
constexpr auto kEndLimit = 10s;

std::string Register(const TempDir& dir, size_t index) {
  const auto registers = ConfigLines(dir / "Teste.rgs");
  return index < registers.size() ? registers[index] : "";
}

bool WaitUntilLoopBegins(const TempDir& dir) {
  for (auto waited = 0ms; waited < 30s; waited += 20ms) {
    if (Register(dir, 3) == "pronto") return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

void ExpectEndedAndSaved(RunningProgram& player, const TempDir& dir) {
  ASSERT_TRUE(player.WaitForExit(kEndLimit)) << "the player did not end";
  EXPECT_EQ(player.outcome().status, 0) << player.outcome().errors;
  EXPECT_GE(std::atoi(Register(dir, 1).c_str()), 1);
  // Only the program's end writes the register names.
  EXPECT_TRUE(std::filesystem::exists(dir / "Teste.nrg"));
}

TEST(Quit, TheInputThatEndsThePlayerEndsABusyScript) {
  // (x 304, y 264) is the end button of the fixture game.
  const struct {
    const char* name;
    std::vector<std::string> script;
    const char* ending;
  } kCases[] = {
      {"window closed during a pausing loop", kPausingLoop, "quit\n"},
      {"end button during a pausing loop", kPausingLoop, "click 304 264\n"},
      {"window closed while waiting for a key", kWaitForKey, "quit\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing::WriteFixtureGame(dir.path());
    testing::WriteScript(dir, "start", c.script);
    RunningProgram player(
        testing::PlayerArgs(dir, "dblclick 50 50\nwait 500\n" + std::string(c.ending)), dir);
    ASSERT_TRUE(WaitUntilLoopBegins(dir));
    ExpectEndedAndSaved(player, dir);
  }
}

TEST(Quit, TerminationSignalEndsABusyScript) {
  const struct {
    const char* name;
    std::vector<std::string> script;
  } kCases[] = {{"pausing loop", kPausingLoop},
                {"loop that never pauses", kBusyLoop},
                {"text being typed", kSlowTyping}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing::WriteFixtureGame(dir.path());
    testing::WriteScript(dir, "start", c.script);
    RunningProgram player(testing::PlayerArgs(dir, "dblclick 50 50\n"), dir);
    ASSERT_TRUE(WaitUntilLoopBegins(dir));
    player.Signal(SIGTERM);
    ExpectEndedAndSaved(player, dir);
  }
}

TEST(Quit, AScriptsOwnEndLetsItsRunFinish) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  testing::WriteScript(dir, "start", {"encerrar 0", "pausa 20", "reg= 1,depois"});
  RunningProgram player(testing::PlayerArgs(dir, "dblclick 50 50\n"), dir);
  ASSERT_TRUE(player.WaitForExit(kEndLimit)) << "the player did not end";
  EXPECT_EQ(player.outcome().status, 0) << player.outcome().errors;
  EXPECT_EQ(Register(dir, 1), "depois");
}

}  // namespace
}  // namespace velora
