#include "app/command_line.h"

namespace velora {

const char kUsage[] =
    "Usage: velora [GAME] [--server URL] [--trace FILE|-] [--events FILE [--manual-clock]]\n"
    "              [--help] [--version]\n"
    "  GAME             a game's configuration file (Name.ini) or its folder\n"
    "  --server URL     the game server's address (else $VELORA_SERVER; none: off line)\n"
    "  --trace FILE|-   write every script trace line to FILE (- for standard error)\n"
    "  --events FILE    play the input events of FILE once the window shows, one a line:\n"
    "                     click X Y [left|middle|right], dblclick X Y, press X Y [button],\n"
    "                     release X Y [button], move X Y, wheel X Y NOTCHES, key NAME,\n"
    "                     keydown NAME, keyup NAME, type TEXT, wait MS, idle,\n"
    "                     shot FILE.png [main|monitor|float1|float2|float3|arcade], quit\n"
    "                   (X Y in the main window's client area)\n"
    "  --manual-clock   with --events: time moves only as the game waits (pauses, delayed\n"
    "                   runs, typing) and by played waits, so a session replays at once\n"
    "                   and the same way every time\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "Started as a file named after a game (a link to the player in the game's\n"
    "folder), the player opens that game.\n"
    "VELORA_ONLINE=0 or 1 forces the games' connection test off or on line.\n";

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string* error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::optional<std::string>& into) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--trace") {
      if (!value(cl.trace)) return std::nullopt;
    } else if (a == "--events") {
      if (!value(cl.events)) return std::nullopt;
    } else if (a == "--manual-clock") {
      cl.manual_clock = true;
    } else if (a == "--server") {
      if (!value(cl.server)) return std::nullopt;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      *error = "unknown option " + a;
      return std::nullopt;
    } else if (cl.game_path) {
      *error = "more than one game given";
      return std::nullopt;
    } else {
      cl.game_path = a;
    }
  }
  if (cl.manual_clock && !cl.events) {
    *error = "--manual-clock needs --events";
    return std::nullopt;
  }
  return cl;
}

}  // namespace velora
