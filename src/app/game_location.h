#pragma once
// Which game the player was started for, and the names derived from where it lives.
#include <optional>
#include <string>

#include "platform/files.h"

namespace velora {

struct GameLocation {
  std::string program_folder;  // absolute, ending in "/"
  std::string game_name;
};

// From the path the player was started by (argv[0]: a copy or symlink named
// after the game) or from an explicit configuration file or game folder.
// Throws PlatformError when no game is found.
GameLocation LocateGame(const std::string& started_as, const std::optional<std::string>& game_path);

// Where a game keeps what the player writes when its folder may not be
// written: $XDG_DATA_HOME/velora/GAME/, else HOME/.local/share/velora/GAME/.
// None when the folder is writable, or when no data folder is known or the
// game's name would lead out of it.
std::optional<SaveOverlay> SaveOverlayFor(const GameLocation& location, bool folder_writable,
                                          const char* data_home, const char* home);

// A file name without its extension: "Castelo.exe" and "Castelo" give "Castelo".
std::string GameNameFromFile(const std::string& file_name);

// The game folder as a browser address: file:///C|/Meu%20Jogo/ for a
// Windows folder, file:///home/ana/Meu%20Jogo/ for a folder here.
std::string GameFolderUrl(const std::string& folder);

// The volume serial AND 0x0F2FFFDF in decimal, then "-571".
std::string PlayerCode(uint32_t volume_serial);

}  // namespace velora
