/*
 * Finds a game's folder and name, either from the player's own path or from a path given on the
 * command line, and derives from them the save folder, the folder's browser address and the player
 * code. LocateGame either returns a location or throws PlatformError. A game folder must hold
 * exactly one regular file with an .ini extension, matched without regard to case, and the game is
 * named after that file.
 */
#include "app/game_location.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/error.h"
#include "platform/text_codec.h"
#include "script/text.h"

namespace velora {
namespace {

namespace fs = std::filesystem;

std::string FolderOf(const fs::path& file) {
  // For "/a/b/Castelo.ini" this gives "/a/b", and the check below makes it "/a/b/"; when the
  // parent is the root "/", no second slash is added.
  std::string folder = fs::absolute(file).lexically_normal().parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool IsIniFile(const fs::path& p) {
  const std::string ext = p.extension().string();
  return EqualsIgnoreCase1252(ext, ".ini");
}

GameLocation FromFolder(const fs::path& folder) {
  std::vector<fs::path> inis;
  std::error_code ec;
  // A folder that cannot be listed sets ec and yields no entries, so it is reported as having no
  // configuration file.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && IsIniFile(entry.path())) inis.push_back(entry.path());
  if (inis.empty()) throw PlatformError("no configuration file (.ini) in " + folder.string());
  if (inis.size() > 1)
    throw PlatformError("more than one configuration file (.ini) in " + folder.string());
  return GameLocation{FolderOf(inis[0]), GameNameFromFile(inis[0].filename().string())};
}

}  // namespace

std::string GameNameFromFile(const std::string& file_name) {
  const size_t dot = file_name.rfind('.');
  // A leading dot is not taken as an extension: ".ini" stays ".ini", while "a.b.ini" gives "a.b"
  // and an empty name gives "".
  if (dot == std::string::npos || dot == 0) return file_name;
  return file_name.substr(0, dot);
}

GameLocation LocateGame(const std::string& started_as,
                        const std::optional<std::string>& game_path) {
  if (game_path) {
    const fs::path path(*game_path);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return FromFolder(path);
    if (fs::is_regular_file(path, ec) && IsIniFile(path))
      return GameLocation{FolderOf(path), GameNameFromFile(path.filename().string())};
    throw PlatformError("not a game folder or configuration file: " + *game_path);
  }
  const fs::path self(started_as);
  const std::string name = GameNameFromFile(self.filename().string());
  // Run under its own name, the player has no game name to take from its path.
  if (name.empty() || name == "velora") throw PlatformError("no game given");
  return GameLocation{FolderOf(self), name};
}

std::optional<SaveOverlay> SaveOverlayFor(const GameLocation& location, bool folder_writable,
                                          const char* data_home, const char* home) {
  const std::string& name = location.game_name;
  // A name holding a separator, or made only of dots, could point outside the data folder, so no
  // overlay is given for it.
  if (folder_writable || name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos)
    return std::nullopt;
  // Only an absolute setting counts; a relative one is to be ignored.
  std::string data;
  if (data_home && data_home[0] == '/') {
    data = data_home;
  } else if (home && home[0] == '/') {
    data = std::string(home) + "/.local/share";
  } else {
    return std::nullopt;
  }
  // With data_home "/d/", the path "/d//velora/Castelo/" normalizes to "/d/velora/Castelo/" and
  // keeps its final slash.
  return SaveOverlay{location.program_folder,
                     fs::path(data + "/velora/" + name + "/").lexically_normal().string()};
}

std::string GameFolderUrl(const std::string& folder) {
  std::string url = folder;
  if (url.size() >= 2 && url[1] == ':') url[1] = '|';
  std::replace(url.begin(), url.end(), '\\', '/');
  url = ReplaceAll(url, " ", "%20");
  if (!url.empty() && url[0] == '/') url.erase(0, 1);
  return "file:///" + url;
}

std::string PlayerCode(uint32_t volume_serial) {
  return std::to_string(volume_serial & 0x0F2FFFDFu) + "-571";
}

}  // namespace velora
