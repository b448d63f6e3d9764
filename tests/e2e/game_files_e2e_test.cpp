// Game files that would once have brought the real player down.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <thread>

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

// A server whose file list would take hours: the end signal stops the
// fetching and the player ends the normal way, with its exit status.
TEST(GameFilesE2E, AnEndSignalStopsALongFileList) {
  using namespace std::chrono_literals;
  httplib::Server server;
  // The list is "Ok!" followed by 100,000 names, one per line.
  server.Get("/velora/kamru/ONlstarq.php", [](const auto&, auto& response) {
    std::string list = "Ok!";
    for (int i = 0; i < 100'000; ++i) list += "\nf" + std::to_string(i) + ".txt";
    response.set_content(list, "text/plain");
  });
  // Each file is answered after 20 ms, so the whole list would take at least 100,000 × 20 ms =
  // 2,000 seconds.
  server.Get(R"(/html/quillon/Teste/(.+))", [](const auto&, auto& response) {
    std::this_thread::sleep_for(20ms);
    response.set_content("x", "text/plain");
  });
  // Binds an unused loopback port, so the test needs no fixed port.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });

  TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{104, "*"}});
  testing::RunningProgram player(
      testing::PlayerArgs(dir, "quit\n",
                          {"--server", "http://127.0.0.1:" + std::to_string(port) + "/"}),
      dir);
  // Polls every 20 ms, for up to 30 s, until the fourth file exists, so the signal arrives while
  // fetching is under way.
  for (auto waited = 0ms; waited < 30s && !std::filesystem::exists(dir / "f3.txt"); waited += 20ms)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(std::filesystem::exists(dir / "f3.txt"));
  player.Signal(SIGTERM);
  const bool ended = player.WaitForExit(10s);
  // The server is stopped and its thread joined before the ASSERT, since an early return would
  // destroy a joinable std::thread and end the test binary.
  server.stop();
  serving.join();
  ASSERT_TRUE(ended) << "the player did not end";
  EXPECT_EQ(player.outcome().status, 0) << player.outcome().errors;
  // At 20 ms a file, f2000.txt needs at least 40 s of fetching, so its absence shows the signal
  // cut the list short.
  EXPECT_FALSE(std::filesystem::exists(dir / "f2000.txt"));
}

}  // namespace
}  // namespace velora
