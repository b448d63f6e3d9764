#include "platform/shared_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/error.h"

namespace velora {

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::string ModuleFolder() {
  const std::string program = ProgramFolder();
  const std::string installed = program + "/" VELORA_INSTALLED_MODULES;
  std::error_code error;
  return std::filesystem::is_directory(installed, error) ? installed : program;
}

void* FindModuleEntry(const std::string& path, const char* entry) {
  // Never closed: the objects a module made may live until the program's
  // very end, and the leak checker needs its code mapped to name their frames.
  // Functions are bound on first call, as for the libraries the program is
  // linked with: binding all of a sound or browser module's library tree at
  // once would cost more than the rest of its loading.
  void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  void* address = module ? ::dlsym(module, entry) : nullptr;
  if (address) return address;
  const char* why = ::dlerror();
  throw PlatformError(why ? why : "cannot load " + path);
}

}  // namespace velora
