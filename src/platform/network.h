#pragma once
// What the games ask of the machine's network.
#include <string>

namespace velora {

// On line when a default route or a network interface other than loopback
// is up. VELORA_ONLINE=0 or 1 forces the answer (tests use it).
bool IsOnline();

}  // namespace velora
