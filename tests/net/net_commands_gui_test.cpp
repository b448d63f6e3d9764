// Web queries, the connection test and the notes, asked of a real game
// server on the loopback interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "game_server.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/system_clock.h"
#include "sqlite_notes.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

// Keeps the notes and remembers the last one saved as it came.
class RecordingNotes final : public server::NotesStore {
 public:
  // Copies the note into last before storing it, so a test can read every field of the most recent
  // save as the server received it, whatever the store keeps.
  void Save(const server::Note& note) override {
    last = note;
    store.Save(note);
  }
  // Counting and loading only forward to the store; only saves are recorded.
  long Count(const std::string& prefix, const std::string& category) override {
    return store.Count(prefix, category);
  }
  std::optional<std::string> Load(const std::string& prefix, const std::string& category,
                                  long number) override {
    return store.Load(prefix, category, number);
  }
  server::SqliteNotes store{":memory:"};
  // Default-constructed until the first Save; tests read it only after a savenota has run.
  server::Note last;
};

// Started before the game, so that the game can ask it from the start.
struct LoopbackServer {
  // The Teste folder must exist before the server serves it. The port is chosen at bind time on
  // the loopback address. Serve runs on its own thread, and the constructor yields until
  // IsRunning, so nothing built afterwards can query a server that is not yet listening.
  LoopbackServer() {
    std::filesystem::create_directories(games / "Teste");
    port = server.BindAnyPort("127.0.0.1");
    serving = std::thread([this] { server.Serve(); });
    while (!server.IsRunning()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    http.reset();  // its kept connection would hold the server's stop
    // Serve blocks the serving thread, so Stop has to come before join, or the join would never
    // return.
    server.Stop();
    serving.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

  // Member order matters: games and notes are declared before server, which takes both at
  // construction, and http comes last.
  testing::TempDir games;
  RecordingNotes notes;
  server::GameServer server{games.path(), notes};
  std::thread serving;
  int port = 0;
  std::unique_ptr<Http> http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
};

// Bases are built in the order they are listed, so LoopbackServer (a running server and a live
// http) exists before EngineTest is handed *http and Url().
class NetCommands : protected LoopbackServer, public testing::EngineTest {
 protected:
  NetCommands() : EngineTest(*http, Url()) {}
  // The URL under which the server hands out the Teste game's files; WebQueriesFillRegisters
  // writes texto.txt into games/Teste and reads it back through this path.
  std::string File(const std::string& name) const { return Url() + "html/quillon/Teste/" + name; }
};

TEST_F(NetCommands, NotesAreSavedCountedAndLoaded) {
  // Two notes go into "geral". The plain and "=" forms of savenota both save, and the second one's
  // author is the one recorded. Register 10 receives the count of "geral", 2. loadnota 2,12 puts
  // the second note in register 12. The unused category "outra" counts 0 in register 13.
  Run("savenota Ana Maria,geral,Ola a todos\n"
      "savenota= Rui,geral,segunda\n"
      "qtdnotas 10,geral\n"
      "loadnota 2,12,geral\n"
      "qtdnotas= 13,outra");
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(notes.last.author, "Rui");
  // The game's own player code, without its "-571".
  const std::string& code = main_window->game.player_code;
  // ASSERT rather than EXPECT, so the substr below never runs on a code too short to hold the
  // suffix.
  ASSERT_TRUE(code.ends_with("-571")) << code;
  EXPECT_EQ(notes.last.player_code, code.substr(0, code.size() - 4));
  // Notes are filed under the game's name, "Teste", as their prefix.
  EXPECT_EQ(notes.store.Load("Teste", "geral", 1), "Ola a todos");
  EXPECT_EQ(R(10), "2");
  EXPECT_EQ(R(11), "0");
  EXPECT_EQ(R(12), "segunda");
  EXPECT_EQ(R(13), "0");
  Run("savenota Ana Maria da Silva,geral,x");
  // Spaces in an author are filed as underscores; other characters are kept, as the next test
  // shows.
  EXPECT_EQ(notes.last.author, "Ana_Maria_da_Silva");
}

// Authors and categories reach the server as they were typed, whatever
// characters they hold.
TEST_F(NetCommands, NotesKeepEveryCharacterOfTheirValues) {
  // Each category holds characters that mean something inside a URL or form (&, =, #, +, %, ?, /),
  // or non-ASCII bytes. filed_author differs from author only where a space becomes an underscore.
  const struct {
    const char* author;
    const char* category;
    const char* filed_author;
  } cases[] = {
      {"Ana&Cat=sequestro", "diario", "Ana&Cat=sequestro"},
      {"Rui", "a#b", "Rui"},
      {"Ana Maria", "meu gato", "Ana_Maria"},
      {"Eva+Lia", "100%?/x", "Eva+Lia"},
      {"Jo\xE3o", "cora\xE7\xE3o&Num=2", "Jo\xE3o"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    // Cleared on each pass so that one case's error cannot fail the next.
    errors.clear();
    Run(std::string("savenota ") + c.author + "," + c.category + ",texto\nqtdnotas 10," +
        c.category + "\nloadnota 1,12," + c.category);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(notes.last.author, c.filed_author);
    EXPECT_EQ(notes.last.category, c.category);
    // Every case uses a category no other case touches, so the count is 1 and note 1 is the one
    // just saved.
    EXPECT_EQ(R(10), "1");
    EXPECT_EQ(R(12), "texto");
  }
}

// The report does not show the player's code to whoever reads it.
TEST_F(NetCommands, NotesErrorsGoToTheRunner) {
  // Each script must fail: a missing note, a count with no register to land in, and a note longer
  // than the server accepts.
  const std::string scripts[] = {
      "loadnota 9,1,geral",  // no such note
      "qtdnotas 20,geral",   // the count's "0" lies beyond the last register
      "savenota Ana,geral," + std::string(5000, 'x'),  // refused: too long
  };
  const std::string& code = main_window->game.player_code;
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script.substr(0, 30));
    errors.clear();
    Run(script);
    ASSERT_FALSE(errors.empty());
    // Only the part of the code before "-571" is looked for, since that is the form the notes
    // carry.
    EXPECT_EQ(errors.front().find(code.substr(0, code.size() - 4)), std::string::npos)
        << errors.front();
  }
}

TEST_F(NetCommands, WebQueriesFillRegisters) {
  // Lines end in CR LF so gettxt has to split on them.
  testing::WriteBytes(games / "Teste/texto.txt", "um\r\ndois\r\ntres");
  const std::string text = File("texto.txt");
  // Port 1 on the loopback address is expected to refuse the connection.
  const std::string closed = "http://127.0.0.1:1/nada";
  const struct {
    std::string script;
    std::vector<std::pair<int, std::string>> registers;
    bool error;
  } cases[] = {
      {"getdata 5," + text, {{5, "um\r\ndois\r\ntres"}}, false},
      {"reg= 5,x\ngetdata 5," + closed, {{5, ""}}, false},
      {"reg= 5,x\ngetdata 5," + File("nada.txt"), {{5, ""}}, false},
      {"gettxt 7," + text, {{7, "um"}, {8, "dois"}, {9, "tres"}}, false},
      {"reg= 7,x\ngettxt 7," + closed, {{7, "x"}}, false},
      {"gettxt 19," + text, {{19, "um"}, {20, "dois"}}, true},  // no register for "tres"
      {"getdata 21," + text, {}, false},                        // beyond the registers: nothing
      {"reg= 5,x\ngetdata 5,file://" + (games / "Teste/texto.txt"), {{5, ""}}, false},
      {"reg= 7,x\ngettxt 7,file://" + (games / "Teste/texto.txt"), {{7, "x"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    errors.clear();
    Run(c.script);
    for (const auto& [r, value] : c.registers) EXPECT_EQ(R(r), value) << r;
    // Compared both ways, so a case that expects no error fails on any error.
    EXPECT_EQ(!errors.empty(), c.error);
  }
  // A failed query says why in the trace.
  EXPECT_TRUE(TraceHas("only http and https")) << ::testing::PrintToString(Trace());
}

TEST_F(NetCommands, TheConnectionTestCanBeForced) {
  // With VELORA_ONLINE at "1", ifnet=, getnet? and temnet? jump and ifnet# does not; at "0" the
  // two ifnet forms swap.
  const struct {
    const char* online;
    const char* command;
    bool jumps;
  } cases[] = {
      {"1", "ifnet=", true},  {"1", "getnet?", true}, {"1", "temnet?", true},
      {"1", "ifnet#", false}, {"0", "ifnet=", false}, {"0", "ifnet#", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.online) + " " + c.command);
    // Overwritten on every pass. The checks are EXPECTs, so the loop always reaches the unsetenv
    // below and later tests see no forced state.
    setenv("VELORA_ONLINE", c.online, 1);
    // A jump skips the reg= after the command, so register 1 keeps "nao"; falling through sets it
    // to "seguiu".
    Run(std::string("reg= 1,nao\n") + c.command + " fim\nreg= 1,seguiu\n:fim");
    EXPECT_EQ(R(1), c.jumps ? "nao" : "seguiu");
  }
  unsetenv("VELORA_ONLINE");
}

TEST_F(NetCommands, TheConnectionJumpsTakeJumpParameters) {
  const struct {
    const char* online;
    const char* command;
  } cases[] = {{"1", "getnet?"}, {"1", "temnet?"}, {"1", "ifnet="}, {"0", "ifnet#"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.online) + " " + c.command);
    setenv("VELORA_ONLINE", c.online, 1);
    // Text after & in the target names parameters for the label's code; param= reads prm back into
    // register 2.
    Run(std::string("reg= 1,nao\n") + c.command +
        " sala&Prm=rede\nreg= 1,seguiu\n:sala\nparam= 2,prm");
    EXPECT_EQ(R(1), "nao");
    EXPECT_EQ(R(2), "rede");
  }
  unsetenv("VELORA_ONLINE");
}

TEST_F(NetCommands, NoWindowsVersionHere) {
  // Register 3 starts at 10, so reading "?" shows that winver wrote it.
  Run("reg= 3,10\nwinver 3");
  EXPECT_EQ(R(3), "?");
}

TEST_F(NetCommands, TheRequestLogStartsEmptiesAndStops) {
  const std::string log = dir / "registro.txt";
  const struct {
    std::string script;
    std::vector<std::string> logged;  // after the run
  } steps[] = {
      {"logon registro", {}},  // the log starts after this request
      {"reg= 1,a", {"t"}},
      {"logon clear", {}},  // emptied after its own request was logged
      {"logoff", {"t"}},
      {"reg= 1,b", {"t"}},
      {"logon ../fora", {"t"}},  // refused: the log stays off
      {"reg= 1,c", {"t"}},
      {"logon " + std::string(300, 'x'), {"t"}},  // no such file can be made
      {"reg= 1,d", {"t"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.script);
    Run(step.script);
    const std::vector<std::string> logged =
        std::filesystem::exists(log) ? ReadLineFile(log) : std::vector<std::string>{};
    EXPECT_EQ(logged, step.logged);
  }
  // The refused "../fora" would have produced this file outside the game folder.
  EXPECT_FALSE(std::filesystem::exists(dir / "../fora.txt"));
  EXPECT_TRUE(TraceHas("refused: not a plain file name"));
  EXPECT_TRUE(TraceHas("refused: Cannot create file"));  // and why it could not be made
  // Register 1 reaches "d", so the scripts after both refusals still ran.
  EXPECT_EQ(R(1), "d");  // no refused log name keeps requests from running
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Connections are taken (the kernel's backlog completes them) and never answered.
class SilentServer {
 public:
  // The socket only listens. Connections complete, but nothing is ever read or answered, so
  // requests hang waiting for a reply until their bounds end them.
  SilentServer() { socket_ = testing::ListenOnLoopback(16, &port_); }
  ~SilentServer() { close(socket_); }
  // Copies are deleted so that exactly one object closes the descriptor.
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// Asks the real client with every bound cut short, so that a stall costs
// this test a second rather than the player's several; a request sent
// without a bound is noted, since it alone could wait forever.
class ShortBoundsHttp final : public Http {
 public:
  // Every request goes through Shortened, so no bound the engine asks for reaches the client
  // unchanged.
  std::string Get(const std::string& url, const HttpTimeouts& timeouts) override {
    return http->Get(url, Shortened(timeouts));
  }
  std::string PostForm(const std::string& url, const std::vector<FormField>& fields,
                       const HttpTimeouts& timeouts) override {
    return http->PostForm(url, fields, Shortened(timeouts));
  }
  void UseHeaders(HttpHeaders headers) override { http->UseHeaders(headers); }
  std::unique_ptr<Http> http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  // Counts requests sent with a zero or negative connect, read or total bound.
  int unbounded = 0;

 private:
  // A bound of zero or less in any of the three fields is counted. The returned bounds replace all
  // three, whatever was asked.
  HttpTimeouts Shortened(const HttpTimeouts& timeouts) {
    if (timeouts.connect_ms <= 0 || timeouts.read_ms <= 0 || timeouts.total_ms <= 0) ++unbounded;
    return {200, 1000, 1000};
  }
};

class StalledServer : public testing::EngineTest {
 protected:
  // Every request the engine makes goes through the shortening client to the silent server.
  StalledServer() : EngineTest(http, silent.Url()) {}
  SilentServer silent;
  ShortBoundsHttp http;
};

TEST_F(StalledServer, RequestsEndWithinTheirBoundsAndThePlayerGoesOn) {
  main_window->config.Set(103, "*");
  main_window->config.Set(105, "*");
  main_window->game_files.FetchFileList(SystemClock(testing::GuiPump()));
  main_window->game_files.FetchBeforeUse("cmd.scp");
  // A fetch from a server that never answers creates no local file.
  EXPECT_FALSE(std::filesystem::exists(dir / "cmd.scp"));
  main_window->game_files.FetchBeforeUse("Teste.ini");  // the date query first
  Run("savenota Ana,geral,x");
  Run("qtdnotas 10,geral");
  Run("loadnota 1,12,geral");
  // Each of the three note commands reports one error of its own.
  EXPECT_EQ(errors.size(), 3u);
  errors.clear();
  // The queries fail as in WebQueriesFillRegisters: getdata empties register 5 and gettxt leaves
  // 7. The script then goes on to set register 1, with no error.
  Run("reg= 5,x\nreg= 7,x\n"
      "getdata 5," +
      silent.Url() +
      "dados\n"
      "gettxt 7," +
      silent.Url() +
      "texto\n"
      "reg= 1,seguiu");
  EXPECT_EQ(R(5), "");
  EXPECT_EQ(R(7), "x");
  EXPECT_EQ(R(1), "seguiu");
  EXPECT_TRUE(errors.empty()) << errors.front();
  // No request was sent without a bound.
  EXPECT_EQ(http.unbounded, 0);
}

// A game that lives partly on the server, played through the real client.
class ServerFiles : public ::testing::Test {
 protected:
  // Writes the fixture game with the given config, then builds a window whose services are the
  // null ones except for the loopback server's client and URL. Any fetching the config asks for at
  // start-up happens inside StartGame.
  std::unique_ptr<MainWindow> Start(const std::vector<std::pair<int, std::string>>& config) {
    testing::WriteFixtureGame(dir.path(), config);
    auto main_window = std::make_unique<MainWindow>(
        GameLocation{dir.path(), "Teste"},
        Services{null.clock, null.audio, *server.http, null.idle, null.browsers, null.pointer,
                 null.random, server.Url()});
    main_window->StartGame();
    return main_window;
  }
  // The file's path on the server's own disk, in the served Teste folder.
  std::string OnServer(const std::string& name) const { return server.games / ("Teste/" + name); }

  // server is declared first, so it is destroyed last, after null and dir.
  LoopbackServer server;
  testing::TempDir dir;
  NullServices null{testing::GuiPump()};
};

TEST_F(ServerFiles, StartUpFetchesEveryFileOfTheList) {
  testing::WriteBmp(OnServer("a.bmp"), 1, 1, {0x0000FF});
  testing::WriteBytes(OnServer("b.scp"), "reg= 1,remoto\r\n");
  std::filesystem::create_directories(OnServer("sub/mais"));
  testing::WriteBytes(OnServer("sub/mais/c.txt"), "fundo");
  testing::WriteBmp(OnServer("sub/d.bmp"), 1, 1, {0x00FF00});
  // The returned window is destroyed at once, so every fetch must already be done when StartGame
  // returns.
  Start({{104, "*"}});
  EXPECT_EQ(testing::ReadBytes(dir / "a.bmp"), testing::ReadBytes(OnServer("a.bmp")));
  EXPECT_EQ(testing::ReadBytes(dir / "b.scp"), "reg= 1,remoto\r\n");
  EXPECT_EQ(testing::ReadBytes(dir / "sub/mais/c.txt"), "fundo");
  EXPECT_EQ(testing::ReadBytes(dir / "sub/d.bmp"), testing::ReadBytes(OnServer("sub/d.bmp")));
}

TEST_F(ServerFiles, PicturesAndScriptsAreFetchedBeforeUse) {
  // Files are put on the server only after start-up, so any fetch below happens at use.
  auto main_window = Start({{103, "*"}});
  testing::WriteBmp(dir / "sala.bmp", 2, 2, std::vector<uint32_t>(4, 0x00FF00));
  testing::WriteBmp(OnServer("sala.bmp"), 1, 1, {0x0000FF});
  testing::WriteBytes(OnServer("cmd.scp"), "reg= 1,remoto\r\n");
  main_window->screen.LoadPicture("sala.bmp", *main_window->screen.controls.backdrop);
  // The local picture is 2 by 2 and the server's is 1 by 1, so a width of 1 shows that the
  // server's copy was fetched and shown.
  EXPECT_EQ(main_window->screen.controls.backdrop->Picture().Width(), 1);
  main_window->LoadScriptForRun("cmd");
  EXPECT_EQ(testing::ReadBytes(dir / "cmd.scp"), "reg= 1,remoto\r\n");
}

// The server's file date against the local one, compared as texts.
TEST_F(ServerFiles, TheDateCheckComparesDateTexts) {
  auto main_window = Start({{103, "*"}, {105, "*"}});
  const struct {
    int local_day, local_month, local_year, server_day, server_month, server_year;
    bool fetched;
  } cases[] = {
      {1, 1, 2000, 31, 12, 2099, true},
      {15, 6, 2024, 1, 1, 2030, false},
      {15, 6, 2024, 15, 6, 2024, false},
  };
  // The second case has the later server year but the smaller day, and is not fetched: the outcome
  // follows the date texts, not the calendar.
  testing::WriteBytes(OnServer("cmd.scp"), "remote");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server_year);
    // Rewritten on each pass, since a fetch in an earlier case replaced it.
    testing::WriteBytes(dir / "cmd.scp", "local");
    testing::SetLocalDate(dir / "cmd.scp", c.local_day, c.local_month, c.local_year);
    testing::SetLocalDate(OnServer("cmd.scp"), c.server_day, c.server_month, c.server_year);
    main_window->game_files.FetchBeforeUse("cmd.scp");
    EXPECT_EQ(testing::ReadBytes(dir / "cmd.scp"), c.fetched ? "remote" : "local");
  }
}

}  // namespace
}  // namespace velora
