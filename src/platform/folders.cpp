/*
 * Makes the folders missing above where a game file is written, inside the save overlay when one
 * applies, so a later write finds them.
 */
#include "platform/folders.h"

#include <filesystem>

#include "platform/error.h"
#include "platform/files.h"

namespace velora {

void CreateFoldersFor(std::string_view path) {
  const std::filesystem::path folder =
      std::filesystem::path(ResolveGameWritePath(path)).parent_path();
  std::error_code error;
  // False without an error means every folder existed already; an empty parent is a bare name in
  // the current folder.
  if (folder.empty() || std::filesystem::create_directories(folder, error) || !error) return;
  throw PlatformError("Cannot create folder \"" + folder.string() + "\". " + error.message());
}

}  // namespace velora
