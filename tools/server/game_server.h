// The game server: serves a folder of games (one folder per game prefix)
// and keeps the players' notes.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "listener.h"
#include "note_quota.h"
#include "notes_store.h"

namespace velora::server {

struct Limits {
  size_t note_bytes = 4096;
  size_t field_bytes = 64;  // author, category, prefix, player code
  size_t request_bytes = 64 * 1024;
  size_t head_bytes = 16 * 1024;  // a request's line and headers
  // To send them, from connecting or from the reply before.
  std::chrono::milliseconds head_time = std::chrono::seconds(5);
  size_t notes_per_minute = 60;  // from one address
  size_t threads = 64;
};

// The folder of game `prefix`, or nothing when it is not a folder inside the
// games folder (a prefix climbing out, a link leading out).
std::optional<std::filesystem::path> GameFolder(const std::filesystem::path& games,
                                                const std::string& prefix);
// The file `name` of game `prefix`, or nothing when it is not a regular file
// inside the games folder (names climbing out, absolute names, links leading
// out).
std::optional<std::filesystem::path> GameFile(const std::filesystem::path& games,
                                              const std::string& prefix, const std::string& name);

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
  NoteQuota quota_;
  Listener http_;
};

}  // namespace velora::server
