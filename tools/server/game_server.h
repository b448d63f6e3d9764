// The game server: serves a folder of games (one folder per game prefix)
// and keeps the players' notes.
#pragma once

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "notes_store.h"

namespace velora::server {

struct Limits {
  size_t note_bytes = 4096;
  size_t field_bytes = 64;  // author, category, prefix, player code
  size_t request_bytes = 64 * 1024;
  size_t threads = 64;
};

// The file `name` of game `prefix`, or nothing when it is not a regular file
// inside the games folder (names climbing out, absolute names, links leading
// out).
std::optional<std::filesystem::path> GameFile(const std::filesystem::path& games,
                                              const std::string& prefix, const std::string& name);

// cpp-httplib's server, with the listening socket set up for many players.
class Listener : public httplib::Server {
 public:
  Listener();
  // After binding: the library listens with a queue of five, and players
  // connecting at once beyond it are dropped or reset by the kernel.
  void LengthenQueue();
};

class GameServer {
 public:
  GameServer(std::filesystem::path games, NotesStore& notes, Limits limits = {});

  // Binds to a free port of `host` and returns it (-1 on failure).
  int BindAnyPort(const std::string& host);
  bool Bind(const std::string& host, int port);
  // Serves until Stop(); returns false when serving failed.
  bool Serve();
  void Stop();
  bool IsRunning() const;

 private:
  void AddRoutes();
  std::filesystem::path games_;
  NotesStore& notes_;
  Limits limits_;
  std::atomic<size_t> waiting_{0};  // connections waiting for a thread
  Listener http_;
};

}  // namespace velora::server
