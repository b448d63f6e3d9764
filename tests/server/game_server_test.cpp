// The game server on a loopback port, asked as the player asks it.
#include "game_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <latch>
#include <memory>
#include <optional>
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
    fs::create_symlink("a.bmp", games / "jogo/copia.bmp");
    fs::create_directory_symlink(outside.path(), games / "fora");
    fs::create_directory_symlink("jogo", games / "atalho");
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
  // The tests save more notes from their one address than a player would.
  GameServer server{games.path(), *notes, Limits{.notes_per_minute = 1000}};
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
      {"/velora/kamru/ONlstarq.php?Pfx=jogo", 200, "Ok!\na.bmp\nb.scp\ncopia.bmp\nsub/c.jpg"},
      {"/velora/kamru/ONlstarq.php?Pfx=atalho", 200, "Ok!\na.bmp\nb.scp\ncopia.bmp\nsub/c.jpg"},
      {"/html/quillon/atalho/b.scp", 200, "go\r\n"},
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
      "/velora/kamru/ONlstarq.php?Pfx=fora",
      "/html/quillon/fora/secret.txt",
      "/velora/kamru/ONdatarq.php?Pfx=fora&Arq=secret.txt",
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

// One range of a file is answered; a request for several gets the file once,
// never a reply many times its size.
TEST_F(GameServerTest, AnswersOneRangeAndTheWholeFileForMore) {
  std::string file(100 * 1024, '\0');
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>('a' + i % 26);
  WriteBytes(games / "jogo/grande.bmp", file);
  std::string many = "bytes=0-";
  for (int part = 1; part < 500; ++part) many += ",0-";
  const struct {
    std::string range;
    int status;
    std::string body;
  } cases[] = {
      {"bytes=0-3", 206, "abcd"},
      {"bytes=26-27", 206, "ab"},
      {"bytes=0-0,2-2", 200, file},
      {many, 200, file},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range.substr(0, 20));
    const auto reply = Client().Get("/html/quillon/jogo/grande.bmp", {{"Range", c.range}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->body.size(), c.body.size());
    EXPECT_TRUE(reply->body == c.body);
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
      {"Pfx=nada&Codx=1&Autor=a&Cat=c", "n", 404},
      {"Pfx=fora&Codx=1&Autor=a&Cat=c", "n", 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(this->SaveNote(c.query, c.text), c.status);
  }
  EXPECT_EQ(this->Count("jogo", field), "1");
  EXPECT_EQ(this->Count("jogo", "c"), "0");
  EXPECT_EQ(this->Count("nada", "c"), "0");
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
    fs::create_directories(games / "jogo");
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

constexpr char kCountPath[] = "/velora/kamru/ONqtdnotas.php?Pfx=jogo&Cat=geral";
const std::string kCountHead =
    std::string("GET ") + kCountPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
const std::string kCountRequest = kCountHead + "Connection: close\r\n\r\n";

bool Send(int socket, const std::string& bytes) {
  return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

// The status line of the reply to what is sent on a connected socket; empty
// when no reply came within a few seconds.
std::string Ask(int socket, const std::string& request) {
  fcntl(socket, F_SETFL, 0);
  const timeval bound{3, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  if (!Send(socket, request)) return {};
  std::string reply;
  char buffer[512];
  for (ssize_t got; (got = read(socket, buffer, sizeof buffer)) > 0;)
    reply.append(buffer, static_cast<size_t>(got));
  return reply.substr(0, reply.find("\r\n"));
}

// A connected socket from a loopback address of our choosing.
int ConnectFrom(const char* source, int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, source, &address.sin_addr);
  bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  return socket;
}

// The status line of the reply to a note sent from `source`.
std::string SaveNoteFrom(const char* source, int port) {
  const std::string body =
      "--b\r\nContent-Disposition: form-data; name=\"Nota\"\r\n\r\nnota\r\n--b--\r\n";
  const int socket = ConnectFrom(source, port);
  const auto status = Ask(socket,
                          "POST /velora/kamru/ONsavenota.php?Pfx=jogo&Codx=1&Autor=a&Cat=geral "
                          "HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                          "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body);
  close(socket);
  return status;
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
    EXPECT_EQ(Ask(socket, kCountRequest), "HTTP/1.1 200 OK");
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

// Clients that send their request's head a line at a time hold no thread
// while they send it: a player beside them is answered at once.
TEST(GameServerListener, AnswersAPlayerBesideClientsSendingTheirHeadsSlowly) {
  IdleServer two_threads(Limits{.threads = 2});
  ASSERT_GT(two_threads.port, 0);
  two_threads.Serve();
  std::vector<int> slow;
  for (int i = 0; i < 8; ++i) {
    slow.push_back(ConnectFrom("127.0.0.1", two_threads.port));
    Send(slow.back(), kCountHead);
  }
  std::atomic<bool> answered{false};
  std::thread trickling([&] {
    for (int line = 0; line < 15 && !answered; ++line) {
      for (const int socket : slow) Send(socket, "X-Slow: 1\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  httplib::Client player("127.0.0.1", two_threads.port);
  player.set_read_timeout(1, 0);
  const auto reply = player.Get(kCountPath);
  answered = true;
  trickling.join();
  for (const int socket : slow) close(socket);
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200);
}

// A head that takes too long or grows too large is not waited for.
TEST(GameServerListener, RefusesAHeadTooSlowOrTooLarge) {
  const struct {
    const char* what;
    int lines;
    std::chrono::milliseconds pause;
  } cases[] = {
      {"slow", 10, std::chrono::milliseconds(100)},
      {"large", 10, std::chrono::milliseconds(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IdleServer idle(Limits{.head_bytes = 4096, .head_time = std::chrono::milliseconds(300)});
    ASSERT_GT(idle.port, 0);
    idle.Serve();
    const int socket = ConnectFrom("127.0.0.1", idle.port);
    Send(socket, kCountHead);
    const std::string line = "X-Line: " + std::string(c.pause.count() ? 10 : 1000, 'x') + "\r\n";
    for (int sent = 0; sent < c.lines; ++sent) {
      Send(socket, line);
      std::this_thread::sleep_for(c.pause);
    }
    EXPECT_NE(Ask(socket, "\r\n"), "HTTP/1.1 200 OK");
    close(socket);
  }
}

TEST(GameServerListener, RefusesASecondServerOnItsPort) {
  IdleServer first;
  ASSERT_GT(first.port, 0);
  TempDir games;
  SqliteNotes notes{":memory:"};
  GameServer second{games.path(), notes};
  EXPECT_FALSE(second.Bind("127.0.0.1", first.port));
}

// A client saving note after note is held back; another address is not.
TEST(GameServerNotes, BoundsTheNotesOneAddressSavesAMinute) {
  IdleServer three_a_minute(Limits{.notes_per_minute = 3});
  ASSERT_GT(three_a_minute.port, 0);
  three_a_minute.Serve();
  for (int note = 0; note < 3; ++note)
    EXPECT_EQ(SaveNoteFrom("127.0.0.1", three_a_minute.port), "HTTP/1.1 200 OK");
  EXPECT_EQ(SaveNoteFrom("127.0.0.1", three_a_minute.port), "HTTP/1.1 429 Too Many Requests");
  EXPECT_EQ(SaveNoteFrom("127.0.0.2", three_a_minute.port), "HTTP/1.1 200 OK");
  EXPECT_EQ(three_a_minute.notes.Count("jogo", "geral"), 4);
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
      PostgresNotes("postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/postgres")
          .Count("jogo", "geral"),
      std::runtime_error);
  close(listener);
}

// Servers started by one supervisor at the same moment on a new database.
TEST(PostgresNotes, ServersStartingTogetherOnAnEmptyDatabaseAllServe) {
  PostgresCluster cluster;
  constexpr int kServers = 8, kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    std::latch start(kServers);
    std::vector<std::thread> servers;
    for (int s = 0; s < kServers; ++s) {
      servers.emplace_back([&] {
        start.arrive_and_wait();
        try {
          PostgresNotes(cluster.url()).Count("jogo", "geral");
        } catch (const std::runtime_error& error) {
          ADD_FAILURE() << error.what();
        }
      });
    }
    for (auto& server : servers) server.join();
    PGconn* admin = PQconnectdb(cluster.url().c_str());
    PQclear(PQexec(admin, "DROP TABLE notes, note_counts"));
    PQfinish(admin);
  }
}

// An idle pooled connection whose database went away and came back is not
// used: the next note is stored, not refused.
TEST(PostgresNotes, ReconnectsAfterTheDatabaseRestartsWhileIdle) {
  PostgresCluster cluster;
  PostgresNotes notes(cluster.url(), 2);
  std::thread other([&] { notes.Save({"jogo", "geral", "a", "1", "antes"}); });
  notes.Save({"jogo", "geral", "a", "1", "antes"});
  other.join();
  cluster.Kill();
  cluster.Start();
  for (int note = 0; note < 2; ++note)
    EXPECT_NO_THROW(notes.Save({"jogo", "geral", "a", "1", "depois"}));
  EXPECT_EQ(notes.Count("jogo", "geral"), 4);
}

// Under a supervisor the server may start before its database: it answers
// errors until the database comes, then makes its tables and serves.
TEST(PostgresNotes, StartsBeforeItsDatabaseAndServesOnceItComes) {
  PostgresCluster cluster;
  cluster.Kill();
  std::optional<PostgresNotes> notes;
  ASSERT_NO_THROW(notes.emplace(cluster.url()));
  EXPECT_THROW(notes->Count("jogo", "geral"), std::runtime_error);
  cluster.Start();
  notes->Save({"jogo", "geral", "a", "1", "nota"});
  EXPECT_EQ(notes->Count("jogo", "geral"), 1);
}

}  // namespace
}  // namespace velora::server
