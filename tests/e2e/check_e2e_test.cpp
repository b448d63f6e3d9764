// "velora --check" as an author's editor would run it.
#include <gtest/gtest.h>

#include "e2e/player_process.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::Outcome;
using testing::RunProgram;
using testing::TempDir;

// The fixture's line index 12 is reported as Teste.ini:13, since reports count lines from 1. Each
// finding is one "file:line: message" line on standard output, and any finding makes the exit
// status 1.
TEST(Check, ListsWhatIsWrongAndFails) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{12, "-5"}});
  testing::WriteScript(dir, "start", {"msg= ola", "goto fim", "tocar sino", "norte= farol"});
  const Outcome run = RunProgram({VELORA_BINARY, "--check", dir / "Teste.ini"}, dir);
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_EQ(run.output,
            "Teste.ini:13: window height -5 is out of range 0 to 32768\n"
            "start.scp:2: label 'fim' not found\n"
            "start.scp:3: unknown command 'tocar'\n"
            "start.scp:4: exit to 'farol' has no script\n");
  EXPECT_EQ(run.errors, "");
}

// The demo game yields no findings: status 0 and empty output.
TEST(Check, FindsNothingInTheDemo) {
  TempDir dir;
  const Outcome run = RunProgram({VELORA_BINARY, "--check", VELORA_SOURCE_DIR "/games/demo"}, dir);
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_EQ(run.output, "");
}

// A game file that does not exist is a usage error with status 2, and it prints nothing on
// standard output.
TEST(Check, AGameThatCannotBeFoundIsAUsageError) {
  TempDir dir;
  const Outcome run = RunProgram({VELORA_BINARY, "--check", dir / "nada.ini"}, dir);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace velora
