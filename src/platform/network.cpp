/*
 * Tells whether the machine is on line: a VELORA_ONLINE value of exactly 1 or 0 decides outright;
 * any other value or none falls back to a default route in /proc/net/route or to any running,
 * non-loopback interface with an address.
 */
#include "platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velora {
namespace {

// /proc/net/route lists a default route with destination 00000000.
bool HasDefaultRoute() {
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);  // the heading
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string interface, destination;
    // An unreadable table or a short line never counts as a route, since only the interface and
    // destination columns are compared.
    if (fields >> interface >> destination && destination == "00000000") return true;
  }
  return false;
}

bool HasInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
         !(a->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

}  // namespace

bool IsOnline() {
  if (const char* forced = std::getenv("VELORA_ONLINE")) {
    if (std::string(forced) == "1") return true;
    if (std::string(forced) == "0") return false;
  }
  return HasDefaultRoute() || HasInterfaceUp();
}

}  // namespace velora
