// Many players saving and reading notes at once on one game server: how
// many requests a second, and whether any note is lost or duplicated.
// Usage: server_load_bench [CLIENTS] [SECONDS] [NOTES]
// NOTES is an empty notes store: an SQLite file or a postgresql:// URL
// (default: a new SQLite file).
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "game_server.h"
#include "notes_store.h"
#include "support/fixtures.h"

using namespace velora;

int main(int argc, char** argv) {
  const int clients = argc > 1 ? std::atoi(argv[1]) : 50;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  testing::TempDir folder;
  const auto notes = server::OpenNotesStore(argc > 3 ? argv[3] : folder / "notes.sqlite");
  server::GameServer game_server(folder.path(), *notes);
  const int port = game_server.BindAnyPort("127.0.0.1");
  std::thread serving([&] { game_server.Serve(); });
  while (!game_server.IsRunning()) std::this_thread::yield();

  std::atomic<long> saved{0}, requests{0}, failures{0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::vector<std::thread> players;
  for (int c = 0; c < clients; ++c) {
    players.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      for (long n = 0; std::chrono::steady_clock::now() < end; ++n) {
        const httplib::MultipartFormDataItems form = {
            {"Nota", std::to_string(c) + "-" + std::to_string(n), "", ""}};
        const auto save =
            client.Post("/velora/kamru/ONsavenota.php?Pfx=jogo&Codx=1&Autor=a&Cat=geral", form);
        const auto count = client.Get("/velora/kamru/ONqtdnotas.php?Pfx=jogo&Cat=geral");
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
  const auto count = reader.Get("/velora/kamru/ONqtdnotas.php?Pfx=jogo&Cat=geral");
  const long stored = count ? std::atol(count->body.c_str()) : -1;
  std::set<std::string> texts;
  for (long n = 1; n <= stored; ++n) {
    const auto note =
        reader.Get("/velora/kamru/ONloadnota.php?Pfx=jogo&Cat=geral&Num=" + std::to_string(n));
    if (note && note->status == 200) texts.insert(note->body);
  }
  game_server.Stop();
  serving.join();

  std::printf("%d clients, %d s: %ld requests (%.0f a second), %ld failed\n", clients, seconds,
              requests.load(), static_cast<double>(requests) / seconds, failures.load());
  std::printf("notes saved %ld, stored %ld, distinct %zu: %s\n", saved.load(), stored, texts.size(),
              saved == stored && texts.size() == static_cast<size_t>(stored)
                  ? "none lost"
                  : "LOST OR DUPLICATED");
  return saved == stored && texts.size() == static_cast<size_t>(stored) ? 0 : 1;
}
