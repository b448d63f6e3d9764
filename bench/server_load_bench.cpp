// Many players saving and reading notes at once on one game server: how
// many requests a second, and whether any note is lost or duplicated. Then a
// player's requests beside clients that send their request's head a line a
// second, reconnecting whenever the server closes them: how long the player
// waits.
// Usage: server_load_bench [CLIENTS] [SECONDS] [NOTES] [SLOW_CLIENTS]
// NOTES is an empty notes store: an SQLite file or a postgresql:// URL
// (default: a new SQLite file).
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include "game_server.h"
#include "notes_store.h"
#include "support/fixtures.h"

using namespace velora;
using Clock = std::chrono::steady_clock;

namespace {

constexpr char kCountPath[] = "/velora/kamru/ONqtdnotas.php?Pfx=jogo&Cat=geral";

// A game server on a loopback port, serving until it goes out of scope.
class LoopbackServer {
 public:
  LoopbackServer(const std::filesystem::path& games, server::NotesStore& notes)
      // The benchmark's players all come from one address.
      : server_(games, notes, {.notes_per_minute = std::numeric_limits<size_t>::max()}) {
    port_ = server_.BindAnyPort("127.0.0.1");
    serving_ = std::thread([this] { server_.Serve(); });
    while (!server_.IsRunning()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    server_.Stop();
    serving_.join();
  }
  int port() const { return port_; }

 private:
  server::GameServer server_;
  std::thread serving_;
  int port_ = 0;
};

// Returns whether every note acknowledged was stored once.
bool MeasureNoteLoad(int port, int clients, int seconds) {
  std::atomic<long> saved{0}, requests{0}, failures{0};
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  std::vector<std::thread> players;
  for (int c = 0; c < clients; ++c) {
    players.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      for (long n = 0; Clock::now() < end; ++n) {
        const httplib::MultipartFormDataItems form = {
            {"Nota", std::to_string(c) + "-" + std::to_string(n), "", ""}};
        const auto save =
            client.Post("/velora/kamru/ONsavenota.php?Pfx=jogo&Codx=1&Autor=a&Cat=geral", form);
        const auto count = client.Get(kCountPath);
        requests += 2;
        if (save && save->status == 200) {
          ++saved;
        } else {
          ++failures;
        }
        if (!count || count->status != 200) ++failures;
      }
    });
  }
  for (auto& player : players) player.join();

  httplib::Client reader("127.0.0.1", port);
  const auto count = reader.Get(kCountPath);
  const long stored = count ? std::atol(count->body.c_str()) : -1;
  std::set<std::string> texts;
  for (long n = 1; n <= stored; ++n) {
    const auto note =
        reader.Get("/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=" + std::to_string(n));
    if (note && note->status == 200) texts.insert(note->body);
  }
  const bool kept = saved == stored && texts.size() == static_cast<size_t>(stored);
  std::printf("%d clients, %d s: %ld requests (%.0f a second), %ld failed\n", clients, seconds,
              requests.load(), static_cast<double>(requests) / seconds, failures.load());
  std::printf("notes saved %ld, stored %ld, distinct %zu: %s\n", saved.load(), stored, texts.size(),
              kept ? "none lost" : "LOST OR DUPLICATED");
  return kept;
}

// A client that has sent a request line and sends one more header line now
// and then, never ending its head.
class SlowClient {
 public:
  explicit SlowClient(int port) : port_(port) { Connect(); }
  ~SlowClient() { close(socket_); }
  SlowClient(const SlowClient&) = delete;
  SlowClient& operator=(const SlowClient&) = delete;

  // One more line; a connection the server closed is opened again.
  void SendLine() {
    if (!Send("X-Slow: 1\r\n")) {
      close(socket_);
      Connect();
    }
  }

 private:
  void Connect() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    Send(std::string("GET ") + kCountPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  bool Send(const std::string& bytes) const {
    return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0;
  }

  const int port_;
  int socket_ = -1;
};

// The player's requests, each on a new connection with the player's own
// five-second bounds, one every 50 ms for `seconds`.
void MeasurePlayerBesideSlowClients(int port, int slow_clients, int seconds) {
  std::vector<std::unique_ptr<SlowClient>> slow;
  for (int c = 0; c < slow_clients; ++c) slow.push_back(std::make_unique<SlowClient>(port));
  std::atomic<bool> done{false};
  std::thread trickling([&] {
    while (!done) {
      for (auto& client : slow) client->SendLine();
      for (int step = 0; step < 20 && !done; ++step)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  std::this_thread::sleep_for(std::chrono::seconds(1));

  std::vector<double> waits;
  int failures = 0;
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    httplib::Client player("127.0.0.1", port);
    player.set_connection_timeout(5, 0);
    player.set_read_timeout(5, 0);
    const auto start = Clock::now();
    const auto reply = player.Get(kCountPath);
    waits.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    if (!reply || reply->status != 200) ++failures;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  done = true;
  trickling.join();

  std::sort(waits.begin(), waits.end());
  const auto at = [&](double share) {
    return waits[static_cast<size_t>(share * (waits.size() - 1))];
  };
  std::printf(
      "beside %d slow clients: %zu player requests, %d failed; wait median %.3f s, "
      "99th percentile %.3f s, longest %.3f s\n",
      slow_clients, waits.size(), failures, at(0.5), at(0.99), waits.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int clients = argc > 1 ? std::atoi(argv[1]) : 50;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  const int slow_clients = argc > 4 ? std::atoi(argv[4]) : 200;
  testing::TempDir folder;
  std::filesystem::create_directories(folder / "jogo");
  const auto notes = server::OpenNotesStore(argc > 3 ? argv[3] : folder / "notes.sqlite");
  bool kept = false;
  {
    LoopbackServer loaded(folder.path(), *notes);
    kept = MeasureNoteLoad(loaded.port(), clients, seconds);
  }
  {
    LoopbackServer besieged(folder.path(), *notes);
    MeasurePlayerBesideSlowClients(besieged.port(), slow_clients, seconds);
  }
  return kept ? 0 : 1;
}
