// Pointer events played from a file take the path a person's hand takes.
#include <gtest/gtest.h>

#include "e2e/player_process.h"

namespace velora {
namespace {

using testing::ConfigLines;
using testing::TempDir;

// Where the window stood at exit: configuration lines 0 and 1.
std::pair<int, int> WindowPositionAfter(const std::string& events) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  const auto run = testing::Play(dir, "dblclick 50 50\nidle\n" + events + "idle\nquit\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  const auto ini = ConfigLines(dir / "Teste.ini");
  return {std::stoi(ini.at(0)), std::stoi(ini.at(1))};
}

TEST(PointerEvents, DraggingTheBackdropMovesTheWindowAsFarAsThePointer) {
  const auto still = WindowPositionAfter("");
  // (220, 100) is backdrop: between the display area and the command panel.
  const auto dragged = WindowPositionAfter("press 220 100\nmove 250 120\nrelease 250 120\n");
  EXPECT_EQ(dragged.first - still.first, 30);
  EXPECT_EQ(dragged.second - still.second, 20);
}

// Played input never moves the system's pointer; a script still reads the
// pointer where the input was played.
TEST(PointerEvents, AScriptReadsThePointerWherePlayedInputLeftIt) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  testing::WriteScript(dir, "start", {"getmouse 1,2"});
  const auto run = testing::Play(dir, "dblclick 57 63\nidle\nquit\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto registers = ConfigLines(dir / "Teste.rgs");
  EXPECT_EQ(registers.at(1), "57");
  EXPECT_EQ(registers.at(2), "63");
}

}  // namespace
}  // namespace velora
