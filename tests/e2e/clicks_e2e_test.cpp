// Floods of clicks on two backdrop areas, each of which runs a short script.
#include <gtest/gtest.h>

#include "e2e/player_process.h"

namespace velora {
namespace {

using testing::ConfigLines;
using testing::TempDir;
using testing::WriteScript;

// Area "A" answers at (50, 230) and area "B" at (150, 230): the backdrop is
// free between the scene and the command line, and its areas outlive runs.
const char kClickA[] = "click 50 230\n";
const char kClickB[] = "click 150 230\n";

void WriteTwoAreaGame(const TempDir& dir) {
  testing::WriteFixtureGame(dir.path(), {{14, "fundo.bmp"}});
  testing::WriteBmp(dir / "fundo.bmp", 400, 300, std::vector<uint32_t>(400 * 300, 0x102030));
  testing::WriteBmp(dir / "marca.bmp", 8, 8, std::vector<uint32_t>(64, 0xC0C0C0));
  testing::WriteBmp(dir / "preso.bmp", 8, 8, std::vector<uint32_t>(64, 0x808080));
  // Pressing shows a picture, whose loading handles pending events too.
  WriteScript(dir, "start",
              {"linkpainel= marca.bmp,a,10,215,80,30,1,preso.bmp",
               "linkpainel= marca.bmp,b,110,215,80,30,1,preso.bmp"});
  WriteScript(dir, "a", {"reg$ 1,A", "inc 2"});
  WriteScript(dir, "b", {"reg$ 1,B", "inc 2"});
}

std::vector<std::string> PlayAndReadRegisters(const TempDir& dir, const std::string& clicks) {
  const auto run = testing::Play(dir, "dblclick 50 50\nidle\n" + clicks + "idle\nquit\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  return ConfigLines(dir / "Teste.rgs");
}

TEST(Clicks, RunInTheOrderTheyCame) {
  const struct {
    const char* name;
    const char* between;
  } kCases[] = {{"back to back", ""}, {"with pauses", "wait 150\n"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteTwoAreaGame(dir);
    std::string clicks;
    for (int i = 0; i < 3; ++i) clicks += std::string(kClickA) + c.between + kClickB + c.between;
    const auto registers = PlayAndReadRegisters(dir, clicks);
    ASSERT_GT(registers.size(), 2u);
    EXPECT_EQ(registers[1], "ABABAB");
    EXPECT_EQ(registers[2], "6");
  }
}

TEST(Clicks, AFloodOfClicksRunsEveryOneAndSaves) {
  TempDir dir;
  WriteTwoAreaGame(dir);
  std::string clicks;
  for (int i = 0; i < 1500; ++i) clicks += std::string(kClickA) + kClickB;
  const auto registers = PlayAndReadRegisters(dir, clicks);
  ASSERT_GT(registers.size(), 2u);
  EXPECT_EQ(registers[2], "3000");
  EXPECT_EQ(registers[1].size(), 3000u);
  EXPECT_EQ(registers[1].find("AA"), std::string::npos);
  EXPECT_EQ(registers[1].find("BB"), std::string::npos);
}

}  // namespace
}  // namespace velora
