#pragma once
#include <optional>
#include <string>
#include <vector>

namespace velora {

struct CommandLine {
  std::optional<std::string> game_path;
  std::optional<std::string> trace;   // file, or "-" for standard error
  std::optional<std::string> events;  // file of input events
  std::optional<std::string> server;  // the game server's base address
  bool check = false;                 // check the game's scripts instead of playing it
  bool manual_clock = false;          // time moves only when the game or a played "wait" waits
  bool console = false;               // the trace console open from the start
  bool verbose = false;               // the toolkit's own messages too
  bool help = false;
  bool version = false;
};

// Throws PlatformError for an unknown option or a missing value.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
extern const char kUsage[];

}  // namespace velora
