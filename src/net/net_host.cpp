#include "net/net_host.h"

#include "platform/error.h"
#include "script/interpreter.h"

namespace velora {

NetHost& NetHostOf(Interpreter& line) {
  auto* host = dynamic_cast<NetHost*>(&line.host);
  if (!host)
    throw PlatformError("\"" + line.command + "\" needs the network, and this script has none");
  return *host;
}

}  // namespace velora
