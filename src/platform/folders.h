#pragma once
// Folders inside a game's folders, made as a file needs them.
#include <string_view>

namespace velora {

// Makes the folders of a game file's path that are missing; those that
// exist are matched as ResolveGamePath (platform/files.h) matches them.
// Throws PlatformError when one cannot be made.
void CreateFoldersFor(std::string_view path);

}  // namespace velora
