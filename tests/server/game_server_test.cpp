// The game server on a loopback port, asked as the player asks it.
#include "game_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "postgres_notes.h"
#include "server/postgres_cluster.h"
#include "sqlite_notes.h"
#include "support/fixtures.h"

namespace velora::server {
namespace {

namespace fs = std::filesystem;
using velora::testing::ListenOnLoopback;
using velora::testing::PostgresCluster;
using velora::testing::SetLocalDate;
using velora::testing::TempDir;
using velora::testing::WriteBytes;

// The stores a server can keep its notes in.
struct InMemorySqlite {
  std::unique_ptr<NotesStore> Open() { return std::make_unique<SqliteNotes>(":memory:"); }
};
struct ThrowawayPostgres {
  PostgresCluster cluster;
  std::unique_ptr<NotesStore> Open() { return std::make_unique<PostgresNotes>(cluster.url()); }
};

template <class Backend>
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(games / "jogo/sub");
    fs::create_directories(games / "outro");
    WriteBytes(games / "jogo/a.bmp", std::string("BM\0\1\2", 5));
    WriteBytes(games / "jogo/b.scp", "go\r\n");
    WriteBytes(games / "jogo/sub/c.jpg", "jpeg");
    WriteBytes(outside / "secret.txt", "secret");
    fs::create_symlink(outside / "secret.txt", games / "jogo/link.txt");
    SetLocalDate(games / "jogo/b.scp", 15, 6, 2024);

    port = server.BindAnyPort("127.0.0.1");
    ASSERT_GT(port, 0);
    serving = std::thread([this] { server.Serve(); });
    while (!server.IsRunning()) std::this_thread::yield();
  }
  void TearDown() override {
    server.Stop();
    if (serving.joinable()) serving.join();
  }

  httplib::Client Client() const { return httplib::Client("127.0.0.1", port); }
  // The reply's status and body; status 0 when no reply came.
  std::pair<int, std::string> Get(const std::string& path) const {
    auto reply = Client().Get(path);
    return reply ? std::pair(reply->status, reply->body) : std::pair(0, std::string());
  }
  int SaveNote(const std::string& query, const std::string& text) const {
    httplib::MultipartFormDataItems form = {{"Nota", text, "", ""}};
    auto reply = Client().Post("/velora/kamru/ONsavenota.php?" + query, form);
    return reply ? reply->status : 0;
  }
  std::string Count(const std::string& prefix, const std::string& category) const {
    return Get("/velora/kamru/ONqtdnotas.php?Pfx=" + prefix + "&Cat=" + category).second;
  }

  TempDir games, outside;
  Backend backend;
  std::unique_ptr<NotesStore> notes = backend.Open();
  GameServer server{games.path(), *notes};
  std::thread serving;
  int port = 0;
};

using GameServerTest = ServerTest<InMemorySqlite>;

// What the server does with notes holds whichever store keeps them.
template <class Backend>
class NotesTest : public ServerTest<Backend> {};
struct BackendName {
  template <class Backend>
  static std::string GetName(int) {
    return std::is_same_v<Backend, InMemorySqlite> ? "Sqlite" : "Postgres";
  }
};
using Backends = ::testing::Types<InMemorySqlite, ThrowawayPostgres>;
TYPED_TEST_SUITE(NotesTest, Backends, BackendName);

TEST_F(GameServerTest, AnswersTheGamePaths) {
  const struct {
    std::string path;
    int status;
    std::string body;
  } cases[] = {
      {"/html/quillon/jogo/a.bmp", 200, std::string("BM\0\1\2", 5)},
      {"/html/quillon/jogo/b.scp", 200, "go\r\n"},
      {"/html/quillon/jogo/sub/c.jpg", 200, "jpeg"},
      {"/html/quillon/jogo/none.jpg", 404, "no such file"},
      {"/html/quillon/outro/a.bmp", 404, "no such file"},
      {"/velora/kamru/ONlstarq.php?Pfx=jogo", 200, "Ok!\na.bmp\nb.scp\nsub/c.jpg"},
      {"/velora/kamru/ONlstarq.php?Pfx=outro", 200, "Ok!"},
      {"/velora/kamru/ONlstarq.php?Pfx=nada", 404, "no such game"},
      {"/velora/kamru/ONdatarq.php?Pfx=jogo&Arq=b.scp", 200, "15/06/2024"},
      // No date for a missing file: it compares below any local date.
      {"/velora/kamru/ONdatarq.php?Pfx=jogo&Arq=none.scp", 200, ""},
      {"/velora/kamru/ONqtdnotas.php?Pfx=jogo&Cat=geral", 200, "0"},
      {"/velora/kamru/ONqtdnotas.php?Pfx=jogo", 400, "missing Cat"},
      {"/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=1", 404, "no such note"},
      {"/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=um", 400, "bad Num"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Get(c.path), std::pair(c.status, c.body));
  }
}

TEST_F(GameServerTest, ServesNothingOutsideTheGamesFolder) {
  const char* paths[] = {
      "/html/quillon/jogo/../../secret.txt",
      "/html/quillon/jogo/..%2f..%2fsecret.txt",
      "/html/quillon/jogo/%2e%2e/%2e%2e/secret.txt",
      "/html/quillon/jogo/sub/../../../secret.txt",
      "/html/quillon/jogo/%2fetc%2fpasswd",
      "/html/quillon/jogo/..%5c..%5csecret.txt",
      "/html/quillon/jogo/C:secret.txt",
      "/html/quillon/jogo/link.txt",
      "/html/quillon/../secret.txt",
      "/html/quillon/%2e%2e/secret.txt",
      "/velora/kamru/ONdatarq.php?Pfx=jogo&Arq=../../secret.txt",
      "/velora/kamru/ONdatarq.php?Pfx=..&Arq=secret.txt",
      "/velora/kamru/ONdatarq.php?Pfx=jogo&Arq=link.txt",
      "/velora/kamru/ONlstarq.php?Pfx=..",
      "/velora/kamru/ONlstarq.php?Pfx=%2e%2e%2f",
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    // Sent as written: the client must not tidy the dots away.
    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Get(path);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body.find("secret"), std::string::npos);
    EXPECT_EQ(reply->body.find('/'), std::string::npos) << "no date, no list";
  }
}

TYPED_TEST(NotesTest, KeepsNotesByGameAndCategoryInOrder) {
  EXPECT_EQ(this->SaveNote("Pfx=jogo&Codx=12&Autor=Ana_Maria&Cat=geral", "primeira"), 200);
  EXPECT_EQ(this->SaveNote("Pfx=jogo&Codx=12&Autor=Ana_Maria&Cat=geral", "segunda\nlinha"), 200);
  EXPECT_EQ(this->SaveNote("Pfx=jogo&Codx=7&Autor=Rui&Cat=dicas", "dica"), 200);
  EXPECT_EQ(this->SaveNote("Pfx=outro&Codx=7&Autor=Rui&Cat=geral", "de outro jogo"), 200);

  EXPECT_EQ(this->Count("jogo", "geral"), "2");
  EXPECT_EQ(this->Count("jogo", "dicas"), "1");
  EXPECT_EQ(this->Count("outro", "geral"), "1");
  EXPECT_EQ(this->Count("outro", "dicas"), "0");
  const std::string load = "/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=";
  EXPECT_EQ(this->Get(load + "1"), std::pair(200, std::string("primeira")));
  EXPECT_EQ(this->Get(load + "2"), std::pair(200, std::string("segunda\nlinha")));
  EXPECT_EQ(this->Get(load + "3").first, 404);
  EXPECT_EQ(this->Get(load + "0").first, 404);
}

TYPED_TEST(NotesTest, RefusesOversizedOrIncompleteNotes) {
  const std::string field(64, 'x'), long_field(65, 'x');
  const struct {
    std::string query, text;
    int status;
  } cases[] = {
      {"Pfx=jogo&Codx=1&Autor=" + field + "&Cat=" + field, std::string(4096, 'n'), 200},
      {"Pfx=jogo&Codx=1&Autor=a&Cat=c", std::string(4097, 'n'), 413},
      {"Pfx=jogo&Codx=1&Autor=" + long_field + "&Cat=c", "n", 413},
      {"Pfx=jogo&Codx=1&Autor=a&Cat=" + long_field, "n", 413},
      {"Pfx=jogo&Codx=" + long_field + "&Autor=a&Cat=c", "n", 413},
      {"Pfx=jogo&Codx=1&Autor=a&Cat=c", std::string(100 * 1024, 'n'), 413},
      {"Pfx=jogo&Codx=1&Cat=c", "n", 400},
      {"Pfx=..&Codx=1&Autor=a&Cat=c", "n", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(this->SaveNote(c.query, c.text), c.status);
  }
  EXPECT_EQ(this->Count("jogo", field), "1");
  EXPECT_EQ(this->Count("jogo", "c"), "0");
}

TYPED_TEST(NotesTest, RequestTextNeverBecomesSql) {
  this->SaveNote("Pfx=jogo&Codx=1&Autor=a&Cat=geral", "n");
  EXPECT_EQ(this->Count("jogo", "x'%20OR%20'1'='1"), "0");
  EXPECT_EQ(this->Count("jogo", "geral'--"), "0");
  EXPECT_EQ(this->SaveNote("Pfx=jogo&Codx=1&Autor=a&Cat=geral", "'); DROP TABLE notes; --"), 200);
  EXPECT_EQ(this->SaveNote("Pfx=jogo&Codx=1&Autor=a&Cat=x'%3B%20DELETE%20FROM%20notes%3B--", "m"),
            200);
  EXPECT_EQ(this->Count("jogo", "geral"), "2");
  EXPECT_EQ(this->Count("jogo", "x'%3B%20DELETE%20FROM%20notes%3B--"), "1");
  EXPECT_EQ(this->Get("/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=2"),
            std::pair(200, std::string("'); DROP TABLE notes; --")));
}

// Games write in their own code page, and a note may hold any byte.
TYPED_TEST(NotesTest, KeepsTheBytesOfANoteAsSent) {
  const std::string text("ol\xe1\0\xff\r\n", 7);
  EXPECT_EQ(this->SaveNote("Pfx=jogo&Codx=%00&Autor=Jo%E3o&Cat=cora%E7%E3o", text), 200);
  EXPECT_EQ(this->Count("jogo", "cora%E7%E3o"), "1");
  EXPECT_EQ(this->Count("jogo", "cora%C3%A7%C3%A3o"), "0");
  EXPECT_EQ(this->Get("/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=cora%E7%E3o&Num=1"),
            std::pair(200, text));
}

TYPED_TEST(NotesTest, LosesNoNoteSavedAtOnce) {
  constexpr int kClients = 8, kNotes = 20;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([this, c] {
      for (int n = 0; n < kNotes; ++n)
        this->SaveNote("Pfx=jogo&Codx=1&Autor=a&Cat=geral",
                       std::to_string(c) + "-" + std::to_string(n));
    });
  }
  for (auto& client : clients) client.join();
  ASSERT_EQ(this->Count("jogo", "geral"), std::to_string(kClients * kNotes));
  std::set<std::string> seen;
  for (int number = 1; number <= kClients * kNotes; ++number)
    seen.insert(
        this->Get("/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=" + std::to_string(number))
            .second);
  EXPECT_EQ(seen.size(), size_t{kClients * kNotes});
}

// A server bound to a loopback port that serves only once asked to.
struct IdleServer {
  explicit IdleServer(Limits limits = {}) : server(games.path(), notes, limits) {
    port = server.BindAnyPort("127.0.0.1");
  }
  ~IdleServer() {
    server.Stop();
    if (serving.joinable()) serving.join();
  }
  void Serve() {
    serving = std::thread([this] { server.Serve(); });
    while (!server.IsRunning()) std::this_thread::yield();
  }
  TempDir games;
  SqliteNotes notes{":memory:"};
  GameServer server;
  int port = 0;
  std::thread serving;
};

// Starts connecting to a loopback port without waiting for the handshake.
int StartConnecting(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  return socket;
}

// How many of the sockets finish their handshake within `bound`.
size_t CountConnected(const std::vector<int>& sockets, std::chrono::milliseconds bound) {
  std::vector<pollfd> waiting;
  for (const int socket : sockets) waiting.push_back({socket, POLLOUT, 0});
  size_t connected = 0;
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!waiting.empty() && std::chrono::steady_clock::now() < end) {
    if (poll(waiting.data(), waiting.size(), 50) <= 0) continue;
    std::erase_if(waiting, [&](const pollfd& entry) {
      if (entry.revents == 0) return false;
      int error = 0;
      socklen_t size = sizeof error;
      getsockopt(entry.fd, SOL_SOCKET, SO_ERROR, &error, &size);
      if (error == 0) ++connected;
      return true;
    });
  }
  return connected;
}

// The status line of the reply to a count of notes sent on a connected socket.
constexpr char kCountPath[] = "/velora/kamru/ONqtdnotas.php?Pfx=jogo&Cat=geral";

std::string AskCount(int socket) {
  fcntl(socket, F_SETFL, 0);
  const timeval bound{5, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  const std::string request = std::string("GET ") + kCountPath +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  if (send(socket, request.data(), request.size(), MSG_NOSIGNAL) < 0) return {};
  std::string reply;
  char buffer[512];
  for (ssize_t got; (got = read(socket, buffer, sizeof buffer)) > 0;)
    reply.append(buffer, static_cast<size_t>(got));
  return reply.substr(0, reply.find("\r\n"));
}

// A room of players connecting at the same moment, faster than the server
// takes connections: each waits its turn and is answered.
TEST(GameServerListener, QueuesPlayersConnectingAtOnce) {
  constexpr int kPlayers = 50;
  IdleServer idle;
  ASSERT_GT(idle.port, 0);
  std::vector<int> sockets;
  for (int i = 0; i < kPlayers; ++i) sockets.push_back(StartConnecting(idle.port));
  // On loopback a queued handshake ends at once; one the queue had no room
  // for is retried only after a second, and dropped again.
  EXPECT_EQ(CountConnected(sockets, std::chrono::milliseconds(2000)), size_t{kPlayers});
  idle.Serve();
  for (const int socket : sockets) {
    EXPECT_EQ(AskCount(socket), "HTTP/1.1 200 OK");
    close(socket);
  }
}

// A player's kept connection holds a server thread while it idles between
// requests; a player waiting for that thread is still answered well within
// the five seconds it waits.
TEST(GameServerListener, AnIdleKeptConnectionLetsTheNextPlayerIn) {
  IdleServer one_thread(Limits{.threads = 1});
  ASSERT_GT(one_thread.port, 0);
  one_thread.Serve();
  httplib::Client idle("127.0.0.1", one_thread.port);
  idle.set_keep_alive(true);
  ASSERT_TRUE(idle.Get(kCountPath));
  httplib::Client next("127.0.0.1", one_thread.port);
  next.set_read_timeout(3, 0);
  const auto reply = next.Get(kCountPath);
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200);
}

// A player asking again and again, never idle for long, holds a server
// thread; a player waiting for it gets it after that player's next reply.
TEST(GameServerListener, ABusyKeptConnectionLetsTheNextPlayerIn) {
  IdleServer one_thread(Limits{.threads = 1});
  ASSERT_GT(one_thread.port, 0);
  one_thread.Serve();
  httplib::Client busy("127.0.0.1", one_thread.port);
  busy.set_keep_alive(true);
  ASSERT_TRUE(busy.Get(kCountPath));
  std::atomic<bool> answered{false};
  std::thread asking([&] {
    for (int asked = 0; asked < 20 && !answered; ++asked) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      busy.Get(kCountPath);
    }
  });
  httplib::Client next("127.0.0.1", one_thread.port);
  next.set_read_timeout(3, 0);
  const auto reply = next.Get(kCountPath);
  answered = true;
  asking.join();
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200);
}

TEST(GameServerListener, RefusesASecondServerOnItsPort) {
  IdleServer first;
  ASSERT_GT(first.port, 0);
  TempDir games;
  SqliteNotes notes{":memory:"};
  GameServer second{games.path(), notes};
  EXPECT_FALSE(second.Bind("127.0.0.1", first.port));
}

using PostgresServerTest = ServerTest<ThrowawayPostgres>;

TEST_F(PostgresServerTest, AnswersAnErrorWhileTheDatabaseIsDownAndRecovers) {
  const std::string save = "Pfx=jogo&Codx=1&Autor=a&Cat=geral";
  ASSERT_EQ(SaveNote(save, "antes"), 200);
  backend.cluster.Kill();
  EXPECT_EQ(SaveNote(save, "perdida"), 500);
  EXPECT_EQ(Get(kCountPath).first, 500);
  EXPECT_EQ(Get("/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=1").first, 500);
  backend.cluster.Start();
  EXPECT_EQ(Count("jogo", "geral"), "1");
  EXPECT_EQ(SaveNote(save, "depois"), 200);
  EXPECT_EQ(Get("/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=2"),
            std::pair(200, std::string("depois")));
}

TEST(OpenNotesStore, ChoosesTheStoreByTheAddress) {
  PostgresCluster cluster;
  const auto after_scheme = cluster.url().substr(cluster.url().find("://"));
  for (const std::string scheme : {"postgresql", "postgres"}) {
    SCOPED_TRACE(scheme);
    OpenNotesStore(scheme + after_scheme)->Save({"jogo", scheme, "a", "1", "nota"});
    EXPECT_EQ(PostgresNotes(cluster.url()).Count("jogo", scheme), 1);
  }
  TempDir folder;
  OpenNotesStore(folder / "notes.sqlite")->Save({"jogo", "geral", "a", "1", "nota"});
  EXPECT_EQ(SqliteNotes(folder / "notes.sqlite").Count("jogo", "geral"), 1);
}

// A database that hangs in the middle of the game must not hold a server
// thread for good: the query fails in time, and once the database answers
// again a new connection serves.
TEST(PostgresNotes, GivesUpOnAQueryTheDatabaseNeverAnswers) {
  PostgresCluster cluster;
  PostgresNotes notes(cluster.url(), 1, std::chrono::milliseconds(300));
  notes.Save({"jogo", "geral", "a", "1", "antes"});
  cluster.Freeze();
  EXPECT_THROW(notes.Count("jogo", "geral"), std::runtime_error);
  cluster.Thaw();
  EXPECT_EQ(notes.Count("jogo", "geral"), 1);
}

// A database host that takes the connection and never answers must not hold
// a server thread for good.
TEST(PostgresNotes, GivesUpOnADatabaseThatNeverAnswers) {
  int port = 0;
  const int listener = ListenOnLoopback(1, &port);
  EXPECT_THROW(
      PostgresNotes("postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/postgres"),
      std::runtime_error);
  close(listener);
}

}  // namespace
}  // namespace velora::server
