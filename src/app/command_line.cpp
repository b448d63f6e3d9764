/*
 * Turns the player's arguments into a CommandLine in one pass. Flags set their booleans, --trace,
 * --events and --server take the argument after them, and the only argument that is not an option
 * becomes the game path. The rule that --manual-clock needs --events is checked after the pass.
 */
#include "app/command_line.h"

#include "platform/error.h"

namespace velora {

const char kUsage[] =
    "Usage: velora [GAME] [--server URL] [--trace FILE|-] [--console]\n"
    "              [--events FILE [--manual-clock]] [--verbose] [--help] [--version]\n"
    "       velora --check GAME\n"
    "  GAME             a game's configuration file (Name.ini) or its folder\n"
    "  --server URL     the game server's address (else $VELORA_SERVER; none: off line)\n"
    "  --trace FILE|-   write every script trace line to FILE (- for standard error)\n"
    "  --console        open the trace console (also F12 in the game's window): the trace\n"
    "                   as it runs, the script and line, the registers, and a command line\n"
    "  --events FILE    play the input events of FILE once the window shows, one a line:\n"
    "                     click X Y [left|middle|right], dblclick X Y, press X Y [button],\n"
    "                     release X Y [button], move X Y, wheel X Y NOTCHES, key NAME,\n"
    "                     keydown NAME, keyup NAME, type TEXT, wait MS, idle,\n"
    "                     shot FILE.png [main|monitor|float1|float2|float3|arcade|console], quit\n"
    "                   (X Y in the client area of the window showing the game)\n"
    "  --manual-clock   with --events: time moves only as the game waits (pauses, delayed\n"
    "                   runs, typing) and by played waits, so a session replays at once\n"
    "                   and the same way every time\n"
    "  --verbose        also show the toolkit's own messages and those of the HTML page\n"
    "                   engine on standard error (else the player prints only what\n"
    "                   went wrong)\n"
    "  --check          read every script of the game without playing it and print what\n"
    "                   cannot work as written, as FILE:LINE: MESSAGE; the exit status\n"
    "                   is 1 when anything was found\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "Started as a file named after a game (a link to the player in the game's\n"
    "folder), the player opens that game.\n"
    "VELORA_ONLINE=0 or 1 forces the games' connection test off or on line.\n";

// Options may come in any order and may repeat. A repeated value option keeps its last value, so
// "--trace a --trace b" leaves trace as "b".
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so "--trace --verbose"
    // sets trace to "--verbose" and sets no flag. As the last argument the option throws, as in
    // "--trace needs a value".
    auto value = [&](std::optional<std::string>& into) {
      if (i + 1 >= args.size()) throw PlatformError(a + " needs a value");
      into = args[++i];
    };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--trace") {
      value(cl.trace);
    } else if (a == "--events") {
      value(cl.events);
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--check") {
      cl.check = true;
    } else if (a == "--manual-clock") {
      cl.manual_clock = true;
    } else if (a == "--console") {
      cl.console = true;
    } else if (a == "--server") {
      value(cl.server);
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      throw PlatformError("unknown option " + a);
    } else if (cl.game_path) {
      // A second argument that is not an option ends the parse.
      throw PlatformError("more than one game given");
    } else {
      cl.game_path = a;
    }
  }
  // This is checked after the loop, so "--manual-clock --events f" passes just as the other order
  // does.
  if (cl.manual_clock && !cl.events) throw PlatformError("--manual-clock needs --events");
  return cl;
}

}  // namespace velora
