#pragma once
#include <cstdint>
#include <string_view>

namespace velora {

// Stands in for the serial number of the program's drive: stable for one
// installation (this machine and this program folder), different elsewhere.
uint32_t VolumeSerialNumber(std::string_view program_folder);

}  // namespace velora
