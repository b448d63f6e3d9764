/*
 * Derives a stable 32-bit number from the machine's identifier and the program folder by chaining
 * one FNV-1a hash through both.
 */
#include "platform/system_info.h"

#include <fstream>
#include <string>

namespace velora {
namespace {

std::string MachineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::string id;
    if (in && std::getline(in, id) && !id.empty()) return id;
  }
  // With neither file readable, a fixed text stands in, so only the folder varies the result.
  return "velora";
}

// FNV-1a: small, stable across builds and platforms.
uint32_t Fnv1a(std::string_view text, uint32_t hash = 2166136261u) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

uint32_t VolumeSerialNumber(std::string_view program_folder) {
  return Fnv1a(program_folder, Fnv1a(MachineId()));
}

}  // namespace velora
