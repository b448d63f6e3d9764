#include "server_options.h"

#include <charconv>

namespace velora::server {

const char* const kUsage =
    "Usage: velora-server GAMES_FOLDER [--host HOST] [--port PORT] [--notes FILE|URL]\n"
    "  Serves each game in a folder of GAMES_FOLDER named after its prefix\n"
    "  (the program's name without its extension), and keeps the players' notes.\n"
    "  --host   address to listen on (default 0.0.0.0)\n"
    "  --port   port to listen on (default 8080)\n"
    "  --notes  SQLite file of the notes (default velora-notes.sqlite; keep it\n"
    "           outside GAMES_FOLDER, or it is served like a game file), or a\n"
    "           PostgreSQL URL: postgresql://USER:PASSWORD@HOST:PORT/DATABASE\n";

namespace {

// Digits only: "80x" or " 80" is a mistake, not port 80.
std::optional<int> ParsePort(const std::string& text) {
  unsigned port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
    return std::nullopt;
  return static_cast<int>(port);
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--host" && has_value) {
      options.host = args[++i];
    } else if (arg == "--port" && has_value) {
      const auto port = ParsePort(args[++i]);
      if (!port) return std::nullopt;
      options.port = *port;
    } else if (arg == "--notes" && has_value) {
      options.notes = args[++i];
    } else if (options.games.empty() && !arg.starts_with("-")) {
      options.games = arg;
    } else {
      return std::nullopt;
    }
  }
  if (options.games.empty()) return std::nullopt;
  return options;
}

}  // namespace velora::server
