// Game files that would once have brought the real player down.
#include <gtest/gtest.h>

#include "e2e/player_process.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::Outcome;
using testing::Play;
using testing::TempDir;

TEST(GameFilesE2E, AbsurdRegisterCountIsAStartUpError) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{5, "2147483647"}});
  const Outcome run = Play(dir, "quit\n");
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(run.errors.find("Teste.ini, line 6: 2147483647 is beyond the limits 0 to 1000000"),
            std::string::npos)
      << run.errors;
}

}  // namespace
}  // namespace velora
