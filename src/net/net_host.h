#pragma once
// What the network commands ask of the game they run in.
#include <string>

namespace velora {

class Http;
class Interpreter;

class NetHost {
 public:
  virtual ~NetHost() = default;
  virtual Http& NetHttp() = 0;
  // The game server's base address, ending in "/"; empty: none.
  virtual const std::string& NetServer() const = 0;
  // The game's folder name on the server.
  virtual const std::string& NetPrefix() const = 0;
};

// Throws PlatformError when the script runs where there is no network.
NetHost& NetHostOf(Interpreter& line);

}  // namespace velora
