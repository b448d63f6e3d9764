#pragma once
// The eight exit slots, by their names in scripts.
#include <string>

namespace velora {

constexpr int kExitCount = 8;
constexpr const char* kExitNames[kExitCount] = {"norte", "sul",    "leste",  "oeste",
                                                "subir", "descer", "entrar", "sair"};
// The slot named by `name`, or -1.
inline int ExitSlot(const std::string& name) {
  for (int slot = 0; slot < kExitCount; ++slot)
    if (name == kExitNames[slot]) return slot;
  return -1;
}

}  // namespace velora
