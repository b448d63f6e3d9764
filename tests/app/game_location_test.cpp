/*
 * Checks how the player finds its game and where it saves. That covers the game name taken from
 * the started file or from a configuration file or folder, the game folder as a file URL, the
 * player code, and command-line options. It also covers the save overlay used when the game folder
 * may not be written. The free functions are called directly with paths that need not exist,
 * except where a temporary folder holds the configuration files being searched.
 */
#include "app/game_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "platform/error.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(GameName, FromTheFileThePlayerWasStartedAs) {
  EXPECT_EQ(GameNameFromFile("Castelo.exe"), "Castelo");
  EXPECT_EQ(GameNameFromFile("Castelo"), "Castelo");
  // Only the last extension is removed.
  EXPECT_EQ(GameNameFromFile("Meu.Jogo.ini"), "Meu.Jogo");

  const GameLocation started = LocateGame("/jogos/castelo/Castelo.exe", std::nullopt);
  EXPECT_EQ(started.game_name, "Castelo");
  EXPECT_EQ(started.program_folder, "/jogos/castelo/");
  EXPECT_THROW(LocateGame("/usr/bin/velora", std::nullopt), PlatformError);
}

TEST(GameName, FromAConfigurationFileOrFolder) {
  TempDir dir;
  WriteBytes(dir / "Castelo.ini", "");
  const GameLocation by_file = LocateGame("velora", dir / "Castelo.ini");
  EXPECT_EQ(by_file.game_name, "Castelo");
  // The program folder is the configuration file's folder, not the folder of the program path
  // given first.
  EXPECT_EQ(by_file.program_folder, dir.path());
  EXPECT_EQ(LocateGame("velora", dir.path()).game_name, "Castelo");

  // The upper-case extension still counts, so two configuration files are found and the folder is
  // refused.
  WriteBytes(dir / "Outro.INI", "");
  try {
    LocateGame("velora", dir.path());
    ADD_FAILURE() << "two configuration files";
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find("more than one"), std::string::npos) << e.what();
  }
  EXPECT_THROW(LocateGame("velora", dir / "nada.ini"), PlatformError);
}

TEST(GameFolderUrl, WindowsAndLinuxFolders) {
  // Backslashes become slashes, the drive's colon becomes "|", and the space becomes "%20".
  EXPECT_EQ(GameFolderUrl("C:\\Jogos\\Meu Jogo\\"), "file:///C|/Jogos/Meu%20Jogo/");
  EXPECT_EQ(GameFolderUrl("/home/ana/Meu Jogo/"), "file:///home/ana/Meu%20Jogo/");
}

TEST(PlayerCode, MasksTheSerialAndAddsTheSuffix) {
  EXPECT_EQ(PlayerCode(0xFFFFFFFFu), "254803935-571");  // 0x0F2FFFDF
  EXPECT_EQ(PlayerCode(0), "0-571");
}

TEST(CommandLine, OptionsAndErrors) {
  // "-" is taken as the value of --trace, not as an option.
  const CommandLine cl =
      ParseCommandLine({"jogo/Castelo.ini", "--trace", "-", "--events", "e.txt"});
  EXPECT_EQ(cl.game_path, "jogo/Castelo.ini");
  EXPECT_EQ(cl.trace, "-");
  EXPECT_EQ(cl.events, "e.txt");
  EXPECT_FALSE(cl.manual_clock);
  EXPECT_TRUE(ParseCommandLine({"--manual-clock", "--events", "e.txt"}).manual_clock);
  try {
    ParseCommandLine({"--manual-clock"});  // nothing to play
    ADD_FAILURE() << "--manual-clock alone";
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(), "--manual-clock needs --events");
  }
  EXPECT_TRUE(ParseCommandLine({"--verbose"}).verbose);
  EXPECT_FALSE(cl.verbose);
  // A missing value, an unknown option and a second game path all throw.
  EXPECT_THROW(ParseCommandLine({"--trace"}), PlatformError);
  EXPECT_THROW(ParseCommandLine({"--fast"}), PlatformError);
  EXPECT_THROW(ParseCommandLine({"a", "b"}), PlatformError);
}

TEST(SaveOverlay, ForAGameFolderThatMayNotBeWritten) {
  struct Case {
    std::string game_name;
    bool writable;
    const char *data_home, *home;
    std::optional<std::string> data_folder;
  };
  // An overlay comes only when the folder is not writable. data_home is used when it is absolute,
  // and a trailing slash on it is not doubled. Otherwise home's ".local/share" is used, and with
  // neither there is no overlay.
  const Case cases[] = {
      {"Farol", true, "/d", "/h", std::nullopt},
      {"Farol", false, "/d", "/h", "/d/velora/Farol/"},
      {"Farol", false, "/d/", "/h", "/d/velora/Farol/"},
      {"Farol", false, nullptr, "/h", "/h/.local/share/velora/Farol/"},
      {"Farol", false, "", "/h", "/h/.local/share/velora/Farol/"},
      {"Farol", false, "relativo", "/h", "/h/.local/share/velora/Farol/"},
      {"Farol", false, nullptr, nullptr, std::nullopt},
      {"Meu Jogo", false, "/d", "/h", "/d/velora/Meu Jogo/"},
      // A name that would lead out of the data folder gets none.
      {"..", false, "/d", "/h", std::nullopt},
      {".", false, "/d", "/h", std::nullopt},
      {"", false, "/d", "/h", std::nullopt},
      {"../Farol", false, "/d", "/h", std::nullopt},
      {"a\\..\\..", false, "/d", "/h", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game_name + (c.data_home ? std::string(" in ") + c.data_home : ""));
    const auto overlay =
        SaveOverlayFor({"/usr/share/games/farol/", c.game_name}, c.writable, c.data_home, c.home);
    ASSERT_EQ(overlay.has_value(), c.data_folder.has_value());
    if (!overlay) continue;
    EXPECT_EQ(overlay->data_folder, *c.data_folder);
    // game_folder stays the given one, whichever data folder is chosen.
    EXPECT_EQ(overlay->game_folder, "/usr/share/games/farol/");
  }
}

}  // namespace
}  // namespace velora
