// Every game file is fetched from the game server before use when
// configuration line 103 asks for it, whichever part reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/main_window.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/null_services.h"
#include "script/trace.h"
#include "support/fixtures.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

// A server that knows some files; it notes every address asked for and the
// headers it was asked with. Each request takes a second of `clock`, if any.
class FakeServer final : public Http {
 public:
  // The URL and the headers in force at that moment are noted first. The clock then moves even for
  // a file the server lacks, so a failed request also costs a second. The thrown text is what the
  // reader later writes into the trace.
  std::string Get(const std::string& url, const HttpTimeouts&) override {
    asked.push_back(url);
    asked_with.push_back(headers);
    if (clock) clock->Advance(1000);
    const auto file = files.find(url);
    if (file == files.end()) throw PlatformError("HTTP status 404");
    return file->second;
  }
  // The form fields are ignored and the reply comes from the same table, so posts are noted in
  // `asked` like any other request.
  std::string PostForm(const std::string& url, const std::vector<FormField>&,
                       const HttpTimeouts&) override {
    return Get(url, {});
  }
  // The headers set here stay in force for every later Get until the next call.
  void UseHeaders(HttpHeaders set) override { headers = set; }
  // Maps each full address to the body the server returns for it.
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
  std::vector<HttpHeaders> asked_with;
  HttpHeaders headers = HttpHeaders::kStart;
  // Left null, requests take no time; one test attaches a clock to measure time bounds.
  ManualClock* clock = nullptr;
};

constexpr char kServer[] = "http://servidor/";
// Game files are asked for under the server's html/quillon/ folder, then the game's name.
const std::string kFolder = std::string(kServer) + "html/quillon/Teste/";

class ReadThroughTheServer : public ::testing::Test {
 protected:
  std::unique_ptr<MainWindow> Start(const char* line_103) { return Start({{103, line_103}}); }
  // Each call writes the fixture game with the given configuration lines and opens the trace in
  // the temporary folder. It then builds the main window with null services except for this fake
  // server, and starts the game.
  std::unique_ptr<MainWindow> Start(const std::vector<std::pair<int, std::string>>& config) {
    testing::WriteFixtureGame(dir.path(), config);
    trace.Open(dir / "trace.txt");
    auto main_window =
        std::make_unique<MainWindow>(GameLocation{dir.path(), "Teste"},
                                     Services{null.clock, null.audio, server, null.idle,
                                              null.browsers, null.pointer, null.random, kServer},
                                     &trace);
    main_window->StartGame();
    return main_window;
  }
  testing::TempDir dir;
  NullServices null{testing::GuiPump()};
  FakeServer server;
  TraceSink trace;
};

TEST_F(ReadThroughTheServer, EachReadFetchesFirstAndUsesWhatCame) {
  testing::WriteBmp(dir / "sala.bmp", 2, 2, std::vector<uint32_t>(4, 0x00FF00));
  testing::WriteBmp(dir / "remota.bmp", 1, 1, {0x0000FF});
  server.files[kFolder + "sala.bmp"] = testing::ReadBytes(dir / "remota.bmp");
  server.files[kFolder + "cmd.scp"] = "reg= 1,remoto\r\n";
  auto main_window = Start("*");
  // The opening pictures, the game's files, then the pictures the game's own configuration names.
  std::vector<std::string> expected;
  // abre.bmp and U-bot1.bmp are asked for twice, before and after the game's own files.
  for (const char* name : {"abre.bmp", "U-bot1.bmp", "Teste.ini", "Teste.rgs", "Teste.nrg",
                           "Teste.obz", "Teste.Obx", "abre.bmp", "U-bot1.bmp"})
    expected.push_back(kFolder + name);
  EXPECT_EQ(server.asked, expected);
  // Every request noted so far was made with the browser headers.
  EXPECT_EQ(std::count(server.asked_with.begin(), server.asked_with.end(), HttpHeaders::kBrowser),
            std::ssize(expected));
  main_window->screen.LoadPicture("sala.bmp", *main_window->screen.controls.backdrop);
  EXPECT_EQ(main_window->screen.controls.backdrop->Picture().Width(),
            1);  // the server's copy replaced it
  // Loading the script fetches it and overwrites the file on disk before reading its one line.
  main_window->LoadScriptForRun("cmd");
  ASSERT_EQ(main_window->script.lines.Size(), 1u);
  EXPECT_EQ(testing::ReadBytes(dir / "cmd.scp"), "reg= 1,remoto\r\n");
  // A file the server does not have is read as it is here.
  testing::WriteBytes(dir / "porta.obj", "porta\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  // The 404 for porta.obj is still asked for, and the local copy is read instead.
  server.asked.clear();
  main_window->ReloadObjects("porta");
  EXPECT_EQ(server.asked, (std::vector<std::string>{kFolder + "porta.obj"}));
}

// The server's date and the local one are compared as texts, not as dates.
TEST_F(ReadThroughTheServer, DateCheckFetchesOnlyWhatTheServerDatesLater) {
  const std::string kDate = std::string(kServer) + "velora/kamru/ONdatarq.php?Pfx=Teste&Arq=";
  const struct {
    const char* local_date;  // nullptr: no local copy
    int day, month, year;
    const char* server_date;
    bool fetched;
  } cases[] = {
      {"01/01/2000", 1, 1, 2000, "31/12/2099", true},
      {"15/06/2024", 15, 6, 2024, "01/01/2030", false},
      {"15/06/2024", 15, 6, 2024, "15/06/2024", false},
      {"15/06/2024", 15, 6, 2024, "16/01/2020", true},
      {nullptr, 0, 0, 0, "", true},
  };
  auto main_window = Start({{103, "*"}, {105, "*"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server_date);
    // The local file is rewritten for each case, then given its date or removed, so the cases do
    // not carry over.
    testing::WriteBytes(dir / "cmd.scp", "local");
    if (c.local_date) {
      testing::SetLocalDate(dir / "cmd.scp", c.day, c.month, c.year);
    } else {
      std::remove((dir / "cmd.scp").c_str());
    }
    server.files[kDate + "cmd.scp"] = c.server_date;
    server.files[kFolder + "cmd.scp"] = "remote";
    server.asked.clear();
    main_window->game_files.FetchBeforeUse("cmd.scp");
    EXPECT_EQ(testing::ReadBytes(dir / "cmd.scp"), c.fetched ? "remote" : "local");
    // The file itself is the last request only when it is fetched, and the date query comes first
    // only when a local copy exists.
    EXPECT_EQ(server.asked.back() == kFolder + "cmd.scp", c.fetched);
    EXPECT_EQ(server.asked.front() == kDate + "cmd.scp", c.local_date != nullptr);
  }
}

TEST_F(ReadThroughTheServer, NamesThatLeaveTheGameFolderAreNeverFetched) {
  // The list reply must start with "Ok!". The names that follow are rooted paths, a drive letter,
  // "..", and ".." folder steps written with either slash. "ok..scp" holds ".." inside a name
  // rather than as a folder step, so it passes.
  server.files[std::string(kServer) + "velora/kamru/ONlstarq.php?Pfx=Teste"] =
      "Ok!\r\n../fora.scp\r\n/tmp/fora.scp\r\nC:\\fora.scp\r\nsub\\..\\..\\fora.bmp\r\n"
      "..\r\nok..scp\r\nsub/ok.scp";
  auto main_window = Start({{104, "*"}});
  std::vector<std::string> fetched;
  // The list query lies outside kFolder, so only the file fetches are counted.
  for (const auto& url : server.asked)
    if (url.starts_with(kFolder)) fetched.push_back(url.substr(kFolder.size()));
  EXPECT_EQ(fetched, (std::vector<std::string>{"ok..scp", "sub/ok.scp"}));
  main_window->config.Set(103, "*");
  // A single fetch with a backslash name is refused the same way and traced as written.
  main_window->game_files.FetchBeforeUse("..\\fora.scp");  // as a script would name it
  std::vector<std::string> refused;
  for (const auto& line : ReadLineFile(dir / "trace.txt"))
    if (line.starts_with("file name refused: ")) refused.push_back(line.substr(19));
  EXPECT_EQ(refused, (std::vector<std::string>{"../fora.scp", "/tmp/fora.scp", "C:\\fora.scp",
                                               "sub\\..\\..\\fora.bmp", "..", "..\\fora.scp"}));
}

// Values go into addresses escaped; "\\" separates folders as "/" does.
TEST_F(ReadThroughTheServer, NamesAreEscapedInAddressesAndFoldersMade) {
  // A space becomes %20, & becomes %26, # becomes %23 and % becomes %25. The byte 0xFA is escaped
  // as it stands, as %FA. In the file address "\\" turns into "/" and is left unescaped. In the
  // date query the whole name is one value, so "\\" and "/" become %5C and %2F. On disk, folders
  // are made from either separator.
  const std::string kDate = std::string(kServer) + "velora/kamru/ONdatarq.php?Pfx=Teste&Arq=";
  const struct {
    const char* name;
    const char* on_server;
    const char* date_query;
    const char* saved_as;
  } cases[] = {
      {"a b&c.scp", "a%20b%26c.scp", "a%20b%26c.scp", "a b&c.scp"},
      {"Fotos\\Sala #1.bmp", "Fotos/Sala%20%231.bmp", "Fotos%5CSala%20%231.bmp",
       "Fotos/Sala #1.bmp"},
      {"m\xFAsica/100%.txt", "m%FAsica/100%25.txt", "m%FAsica%2F100%25.txt", "m\xFAsica/100%.txt"},
  };
  auto main_window = Start({{103, "*"}, {105, "*"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.files[kFolder + c.on_server] = "remote";
    server.asked.clear();
    main_window->game_files.FetchBeforeUse(c.name);
    EXPECT_EQ(server.asked, std::vector<std::string>{kFolder + c.on_server});
    EXPECT_EQ(ReadWholeFile(dir / c.saved_as), "remote");  // the name as the disk spells it
    server.asked.clear();
    // The first fetch saved a copy, so the second asks for its date first.
    main_window->game_files.FetchBeforeUse(c.name);  // now there is a local copy to date
    EXPECT_EQ(server.asked.front(), kDate + c.date_query);
  }
}

// A list no real game has is cut short where it passes a bound, and the
// trace says so.
TEST_F(ReadThroughTheServer, TheFileListStopsAtItsBounds) {
  // Each file holds 6 bytes and each request takes a second. With 10 bytes, a has 6 and b brings
  // the total to 12, so c is not fetched. With 2500 ms, the list takes 1000, a reaches 2000 and b
  // 3000, so again c is not fetched.
  const struct {
    FileListBounds bounds;
    std::vector<std::string> fetched;
    const char* note;
  } cases[] = {
      {{}, {"a.txt", "b.txt", "c.txt"}, nullptr},
      {{.names = 1}, {"a.txt"}, "file list stopped at its bound of 1 names"},
      {{.bytes = 10}, {"a.txt", "b.txt"}, "file list stopped at its bound of 10 bytes"},
      {{.ms = 2500}, {"a.txt", "b.txt"}, "file list stopped at its bound of 2500 ms"},
  };
  server.files[std::string(kServer) + "velora/kamru/ONlstarq.php?Pfx=Teste"] =
      "Ok!\r\na.txt\r\nb.txt\r\nc.txt";
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) server.files[kFolder + name] = "123456";
  auto main_window = Start("");
  ManualClock clock{testing::GuiPump()};
  server.clock = &clock;
  std::vector<std::string> notes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fetched.size());
    // The files are removed before each case, so what exists afterwards is exactly what that case
    // fetched.
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) std::remove((dir / name).c_str());
    main_window->game_files.FetchFileList(clock, c.bounds);
    std::vector<std::string> fetched;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
      if (std::filesystem::exists(dir / name)) fetched.push_back(name);
    EXPECT_EQ(fetched, c.fetched);
    if (c.note) notes.push_back(c.note);
  }
  std::vector<std::string> traced;
  for (const auto& line : ReadLineFile(dir / "trace.txt"))
    if (line.starts_with("file list stopped")) traced.push_back(line);
  // The trace must hold one note per cut case, in the order of the cases, and none for the
  // unbounded one.
  EXPECT_EQ(traced, notes);
}

// What the reader lets go of, the game goes on without; the trace says why.
TEST_F(ReadThroughTheServer, WhatIsLetGoIsTraced) {
  const std::string list = std::string(kServer) + "velora/kamru/ONlstarq.php?Pfx=Teste";
  auto main_window = Start("");
  GameFileReader& files = main_window->game_files;
  ManualClock clock{testing::GuiPump()};
  // The first list request fails with 404 because the list is not set yet. The second reply starts
  // with "OK", which is not "Ok!", so lista.txt is never asked for.
  files.FetchFileList(clock);
  server.files[list] = "OK\r\nlista.txt";
  files.FetchFileList(clock);
  main_window->config.Set(103, "*");
  files.FetchBeforeUse("longe.txt");
  // A folder named like the file makes saving the fetched copy fail.
  std::filesystem::create_directory(dir / "pasta.txt");
  server.files[kFolder + "pasta.txt"] = "remote";
  files.FetchBeforeUse("pasta.txt");
  main_window->config.Set(105, "*");
  testing::WriteBytes(dir / "antigo.txt", "local");
  files.FetchBeforeUse("antigo.txt");

  EXPECT_EQ(std::count(server.asked.begin(), server.asked.end(), kFolder + "lista.txt"), 0);
  EXPECT_EQ(testing::ReadBytes(dir / "antigo.txt"), "local");
  std::vector<std::string> traced;
  for (const auto& line : ReadLineFile(dir / "trace.txt"))
    if (line.starts_with("file ")) traced.push_back(line);
  EXPECT_EQ(traced,
            (std::vector<std::string>{
                "file list not fetched: HTTP status 404",
                "file list not fetched: the reply does not start with \"Ok!\"",
                "file not fetched: longe.txt: HTTP status 404",
                "file not saved: Cannot write file \"" + dir / "pasta.txt" + "\". Is a directory",
                "file date not fetched: antigo.txt: HTTP status 404",
            }));
}

TEST_F(ReadThroughTheServer, NothingIsAskedWhenTheGameLivesHere) {
  auto main_window = Start("");
  main_window->screen.LoadPicture("abre.bmp", *main_window->screen.controls.backdrop);
  EXPECT_TRUE(server.asked.empty());
}

TEST(NoServer, EveryFetchFailsAsOffLine) {
  testing::TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{103, "*"}});
  NullServices null{testing::GuiPump()};
  MainWindow main_window({dir.path(), "Teste"}, null.Get(kServer));
  main_window.StartGame();
  main_window.screen.LoadPicture("abre.bmp", *main_window.screen.controls.backdrop);
  EXPECT_FALSE(main_window.screen.controls.backdrop->Picture().IsEmpty());
}

}  // namespace
}  // namespace velora
