// Starts the real player the way a person or a script would, offscreen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "e2e/player_process.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::ConfigLines;
using testing::Outcome;
using testing::Play;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteBytes;

// Entry 4 is planted as "velho" and must read "Teste" after quit, showing the player rewrote
// Teste.ini rather than leaving the fixture as it was.
TEST(Startup, DoubleClickStartsTheGameAndQuitWritesItsFiles) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{4, "velho"}});
  const Outcome run = Play(dir, "dblclick 50 50\nidle\nshot " + (dir / "jogo.png") + "\nquit\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto ini = ConfigLines(dir / "Teste.ini");
  ASSERT_GE(ini.size(), 110u);
  EXPECT_EQ(ini[4], "Teste");
  EXPECT_EQ(ini[5], "20");
  EXPECT_EQ(ini[95], "guardado");
  // A fresh game saves 21 empty registers, each line ended with CRLF.
  std::string empty_registers;
  for (int i = 0; i < 21; ++i) empty_registers += "\r\n";
  EXPECT_EQ(ReadBytes(dir / "Teste.rgs"), empty_registers);
  EXPECT_EQ(ReadBytes(dir / "Teste.nrg"), "");  // written, empty: no names yet
  EXPECT_TRUE(std::filesystem::exists(dir / "jogo.png"));
}

// The sound and network libraries cost a game nothing until it plays a sound
// or goes on line; the dynamic loader lists every file it maps.
TEST(Startup, LoadsNeitherTheSoundNorTheNetworkLibraries) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  // LD_DEBUG=files makes glibc's dynamic loader log each object it loads to standard error; it is
  // set only around Play so just the child inherits it.
  setenv("LD_DEBUG", "files", 1);
  const Outcome run = Play(dir, "dblclick 50 50\nidle\nquit\n");
  unsetenv("LD_DEBUG");
  ASSERT_EQ(run.status, 0) << run.errors;
  // Finding Qt's core library proves the log was written, so the absences below are not just an
  // empty log.
  ASSERT_NE(run.errors.find("libQt6Core"), std::string::npos) << run.errors;
  for (const char* library : {"libcurl", "libSDL2", "libvelora_"})
    EXPECT_EQ(run.errors.find(library), std::string::npos) << library;
}

// With start.scp removed, the only start script is start.scx, produced by the scramble tool's
// encode; register 3 shows its line ran.
TEST(Startup, ScrambledStartScriptAloneIsEnough) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{91, "x"}});
  std::filesystem::remove(dir / "start.scp");
  WriteBytes(dir / "plain.scp", "reg= 3,decifrado\r\n");
  ASSERT_EQ(
      RunProgram({VELORA_SCRAMBLE_BINARY, "encode", dir / "plain.scp", dir / "start.scx"}, dir)
          .status,
      0);
  const Outcome run = Play(dir, "dblclick 50 50\nidle\nquit\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ConfigLines(dir / "Teste.rgs")[3], "decifrado");
}

TEST(Startup, NoStartScriptEndsTheProgramQuietly) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  std::filesystem::remove(dir / "start.scp");
  // Status 0 with no quit event shows the player ended on its own; no Teste.nrg means the
  // end-of-program save did not run.
  const Outcome run = Play(dir, "dblclick 50 50\nwait 30000\n");  // ends long before the wait
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(dir / "Teste.nrg"));
}

TEST(Startup, MissingGameFileIsReportedAndNothingIsOverwritten) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  std::filesystem::remove(dir / "Teste.obx");
  // A planted register line that must survive: with Teste.obx missing, the player reports it and
  // writes no registers.
  WriteBytes(dir / "Teste.rgs", "salvo\r\n");
  const Outcome run = Play(dir, "dblclick 50 50\nwait 30000\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.errors.find("Teste.obx"), std::string::npos) << run.errors;
  EXPECT_EQ(ReadBytes(dir / "Teste.rgs"), "salvo\r\n");
}

TEST(Startup, CommandLineErrors) {
  TempDir dir;
  // No arguments is a usage error, status 2, while --help and --version succeed.
  EXPECT_EQ(RunProgram({VELORA_BINARY}, dir).status, 2);
  EXPECT_EQ(RunProgram({VELORA_BINARY, "--help"}, dir).status, 0);
  EXPECT_EQ(RunProgram({VELORA_BINARY, "--version"}, dir).status, 0);
  testing::WriteFixtureGame(dir.path());
  WriteBytes(dir / "events.txt", "click 1 1\nfly away\n");
  const Outcome bad = RunProgram({VELORA_BINARY, dir.path(), "--events", dir / "events.txt"}, dir);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.errors.find("line 2"), std::string::npos) << bad.errors;
  WriteBytes(dir / "Teste.ini", "");  // line 11 is no number
  const Outcome broken = Play(dir, "quit\n");
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.errors.find("not a valid integer"), std::string::npos) << broken.errors;
}

TEST(Startup, StartedAsALinkNamedAfterTheGame) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  // Run through a link named after the game and given no game path, the player still finds and
  // rewrites Teste.ini in the link's folder.
  std::filesystem::create_symlink(VELORA_BINARY, dir / "Teste");
  WriteBytes(dir / "events.txt", "quit\n");
  ASSERT_EQ(RunProgram({dir / "Teste", "--events", dir / "events.txt"}, dir).status, 0);
  EXPECT_EQ(ConfigLines(dir / "Teste.ini")[4], "Teste");
}

}  // namespace
}  // namespace velora
