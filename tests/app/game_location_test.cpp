#include "app/game_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(GameName, FromTheFileThePlayerWasStartedAs) {
  EXPECT_EQ(GameNameFromFile("Castelo.exe"), "Castelo");
  EXPECT_EQ(GameNameFromFile("Castelo"), "Castelo");
  EXPECT_EQ(GameNameFromFile("Meu.Jogo.ini"), "Meu.Jogo");

  std::string error;
  const auto started = LocateGame("/jogos/castelo/Castelo.exe", std::nullopt, &error);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->game_name, "Castelo");
  EXPECT_EQ(started->program_folder, "/jogos/castelo/");
  EXPECT_FALSE(LocateGame("/usr/bin/velora", std::nullopt, &error));
}

TEST(GameName, FromAConfigurationFileOrFolder) {
  TempDir dir;
  WriteBytes(dir / "Castelo.ini", "");
  std::string error;
  const auto by_file = LocateGame("velora", dir / "Castelo.ini", &error);
  ASSERT_TRUE(by_file);
  EXPECT_EQ(by_file->game_name, "Castelo");
  EXPECT_EQ(by_file->program_folder, dir.path());
  const auto by_folder = LocateGame("velora", dir.path(), &error);
  ASSERT_TRUE(by_folder);
  EXPECT_EQ(by_folder->game_name, "Castelo");

  WriteBytes(dir / "Outro.INI", "");
  EXPECT_FALSE(LocateGame("velora", dir.path(), &error));
  EXPECT_NE(error.find("more than one"), std::string::npos);
  EXPECT_FALSE(LocateGame("velora", dir / "nada.ini", &error));
}

TEST(GameFolderUrl, WindowsAndLinuxFolders) {
  EXPECT_EQ(GameFolderUrl("C:\\Jogos\\Meu Jogo\\"), "file:///C|/Jogos/Meu%20Jogo/");
  EXPECT_EQ(GameFolderUrl("/home/ana/Meu Jogo/"), "file:///home/ana/Meu%20Jogo/");
}

TEST(PlayerCode, MasksTheSerialAndAddsTheSuffix) {
  EXPECT_EQ(PlayerCode(0xFFFFFFFFu), "254803935-571");  // 0x0F2FFFDF
  EXPECT_EQ(PlayerCode(0), "0-571");
}

TEST(CommandLine, OptionsAndErrors) {
  std::string error;
  const auto cl =
      ParseCommandLine({"jogo/Castelo.ini", "--trace", "-", "--events", "e.txt"}, &error);
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->game_path, "jogo/Castelo.ini");
  EXPECT_EQ(cl->trace, "-");
  EXPECT_EQ(cl->events, "e.txt");
  EXPECT_FALSE(cl->manual_clock);
  const auto replay = ParseCommandLine({"--manual-clock", "--events", "e.txt"}, &error);
  ASSERT_TRUE(replay);
  EXPECT_TRUE(replay->manual_clock);
  EXPECT_FALSE(ParseCommandLine({"--manual-clock"}, &error));  // nothing to play
  EXPECT_EQ(error, "--manual-clock needs --events");
  EXPECT_FALSE(ParseCommandLine({"--trace"}, &error));
  EXPECT_FALSE(ParseCommandLine({"--fast"}, &error));
  EXPECT_FALSE(ParseCommandLine({"a", "b"}, &error));
}

}  // namespace
}  // namespace velora
