// Every game file is fetched from the game server before use when
// configuration line 103 asks for it, whichever part reads it.
#include <gtest/gtest.h>

#include <map>

#include "app/main_window.h"
#include "platform/null_services.h"
#include "support/fixtures.h"

namespace velora {
namespace {

// A server that knows some files; it notes every address asked for.
class FakeServer final : public Http {
 public:
  HttpReply Get(const std::string& url, const HttpTimeouts&) override {
    asked.push_back(url);
    const auto file = files.find(url);
    if (file == files.end()) return {false, 404, "", "HTTP status 404"};
    return {true, 200, file->second, ""};
  }
  HttpReply PostForm(const std::string& url, const std::vector<FormField>&,
                     const HttpTimeouts&) override {
    return Get(url, {});
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
};

constexpr char kServer[] = "http://servidor/";
const std::string kFolder = std::string(kServer) + "html/quillon/Teste/";

class ReadThroughTheServer : public ::testing::Test {
 protected:
  std::unique_ptr<MainWindow> Start(const char* line_103) {
    testing::WriteFixtureGame(dir.path(), {{103, line_103}});
    auto main_window = std::make_unique<MainWindow>(
        GameLocation{dir.path(), "Teste"},
        Services{null.clock, null.audio, server, null.idle, null.browsers, null.pointer, kServer});
    main_window->StartGame();
    return main_window;
  }
  testing::TempDir dir;
  NullServices null;
  FakeServer server;
};

TEST_F(ReadThroughTheServer, EachReadFetchesFirstAndUsesWhatCame) {
  testing::WriteBmp(dir / "sala.bmp", 2, 2, std::vector<uint32_t>(4, 0x00FF00));
  testing::WriteBmp(dir / "remota.bmp", 1, 1, {0x0000FF});
  server.files[kFolder + "sala.bmp"] = testing::ReadBytes(dir / "remota.bmp");
  server.files[kFolder + "cmd.scp"] = "reg= 1,remoto\r\n";
  auto main_window = Start("*");
  // The opening pictures, the game's files, then the pictures the game's own configuration names.
  std::vector<std::string> expected;
  for (const char* name : {"abre.bmp", "U-bot1.bmp", "Teste.ini", "Teste.rgs", "Teste.nrg",
                           "Teste.obz", "Teste.Obx", "abre.bmp", "U-bot1.bmp"})
    expected.push_back(kFolder + name);
  EXPECT_EQ(server.asked, expected);
  main_window->screen.LoadPicture("sala.bmp", *main_window->screen.backdrop);
  EXPECT_EQ(main_window->screen.backdrop->Picture().Width(), 1);  // the server's copy replaced it
  main_window->LoadScriptForRun("cmd");
  ASSERT_EQ(main_window->script.lines.Size(), 1u);
  EXPECT_EQ(testing::ReadBytes(dir / "cmd.scp"), "reg= 1,remoto\r\n");
  // A file the server does not have is read as it is here.
  testing::WriteBytes(dir / "porta.obj", "porta\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  server.asked.clear();
  main_window->ReloadObjects("porta");
  EXPECT_EQ(server.asked, (std::vector<std::string>{kFolder + "porta.obj"}));
}

TEST_F(ReadThroughTheServer, NothingIsAskedWhenTheGameLivesHere) {
  auto main_window = Start("");
  main_window->screen.LoadPicture("abre.bmp", *main_window->screen.backdrop);
  EXPECT_TRUE(server.asked.empty());
}

TEST(NoServer, EveryFetchFailsAsOffLine) {
  testing::TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{103, "*"}});
  NullServices null;
  MainWindow main_window({dir.path(), "Teste"}, null.Get(kServer));
  main_window.StartGame();
  main_window.screen.LoadPicture("abre.bmp", *main_window.screen.backdrop);
  EXPECT_FALSE(main_window.screen.backdrop->Picture().IsEmpty());
}

}  // namespace
}  // namespace velora
