/*
 * Hands network commands the game's NetHost, sought by HostPart as "the network".
 */
#include "net/net_host.h"

#include "script/interpreter.h"

namespace velora {

NetHost& NetHostOf(Interpreter& line) {
  return HostPart<NetHost>(line, "the network");
}

}  // namespace velora
