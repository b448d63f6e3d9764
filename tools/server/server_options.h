// The command line of velora-server.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velora::server {

struct Options {
  std::string games;
  std::string host = "0.0.0.0";
  int port = 8080;
  std::string notes = "velora-notes.sqlite";
};

extern const char* const kUsage;

// The options of the arguments after the program's name, or nothing when
// they are not a valid command line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args);

}  // namespace velora::server
