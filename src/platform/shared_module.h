#pragma once
// Shared modules beside the program, loaded when first needed.
#include <string>

namespace velora {

// The folder the running program's file is in, links followed.
std::string ProgramFolder();
// Where the program's modules are: in the library folder of an installed
// program, or else beside it, as in a build.
std::string ModuleFolder();

// The address of `entry` in the module at `path`, loading it the first time.
// A loaded module stays for the program's life. Throws PlatformError saying
// why when the module or the entry cannot be found.
void* FindModuleEntry(const std::string& path, const char* entry);

}  // namespace velora
