#pragma once
// Which game the player was started for, and the names derived from where it lives.
#include <optional>
#include <string>

namespace velora {

struct GameLocation {
  std::string program_folder;  // absolute, ending in "/"
  std::string game_name;
};

// From the path the player was started by (argv[0]: a copy or symlink named
// after the game) or from an explicit configuration file or game folder.
// Throws PlatformError when no game is found.
GameLocation LocateGame(const std::string& started_as, const std::optional<std::string>& game_path);

// A file name without its extension: "Castelo.exe" and "Castelo" give "Castelo".
std::string GameNameFromFile(const std::string& file_name);

// The game folder as a browser address: file:///C|/Meu%20Jogo/ for a
// Windows folder, file:///home/ana/Meu%20Jogo/ for a folder here.
std::string GameFolderUrl(const std::string& folder);

// The volume serial AND 0x0F2FFFDF in decimal, then "-571".
std::string PlayerCode(uint32_t volume_serial);

}  // namespace velora
