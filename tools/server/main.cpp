// velora-server: hosts games for the player's --server option.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "game_server.h"
#include "notes_store.h"

namespace {

constexpr const char* kUsage =
    "Usage: velora-server GAMES_FOLDER [--host HOST] [--port PORT] [--notes FILE|URL]\n"
    "  Serves each game in a folder of GAMES_FOLDER named after its prefix\n"
    "  (the program's name without its extension), and keeps the players' notes.\n"
    "  --host   address to listen on (default 0.0.0.0)\n"
    "  --port   port to listen on (default 8080)\n"
    "  --notes  SQLite file of the notes (default velora-notes.sqlite; keep it\n"
    "           outside GAMES_FOLDER, or it is served like a game file), or a\n"
    "           PostgreSQL URL: postgresql://USER:PASSWORD@HOST:PORT/DATABASE\n";

struct Options {
  std::string games;
  std::string host = "0.0.0.0";
  int port = 8080;
  std::string notes = "velora-notes.sqlite";
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--host" && has_value) {
      options.host = argv[++i];
    } else if (arg == "--port" && has_value) {
      options.port = std::atoi(argv[++i]);
      if (options.port <= 0 || options.port > 65535) return false;
    } else if (arg == "--notes" && has_value) {
      options.notes = argv[++i];
    } else if (options.games.empty() && !arg.starts_with("-")) {
      options.games = arg;
    } else {
      return false;
    }
  }
  return !options.games.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    const auto notes = velora::server::OpenNotesStore(options.notes);
    velora::server::GameServer server(options.games, *notes);
    if (!server.Bind(options.host, options.port)) {
      std::fprintf(stderr, "velora-server: cannot listen on %s:%d\n", options.host.c_str(),
                   options.port);
      return 1;
    }
    std::printf("velora-server: serving %s on http://%s:%d/\n", options.games.c_str(),
                options.host.c_str(), options.port);
    std::fflush(stdout);
    return server.Serve() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velora-server: %s\n", error.what());
    return 1;
  }
}
