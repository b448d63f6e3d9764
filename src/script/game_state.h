#pragma once
// The game's state that scripts read and write: its folders, its variables,
// the registers, the object lines and the exits. Interpreters share it.
#include <array>
#include <string>
#include <vector>

#include "script/registers.h"

namespace velora {

struct GameState {
  // ---- fixed at start-up
  std::string program_folder;  // ends in "/"
  std::string game_name;
  std::string player_code;  // this copy of the player's registration code
  // ---- the game's folders
  std::string game_folder;
  std::string image_folder;
  std::string game_folder_url;
  // ---- game variables
  std::string start_script = "start", return_script = "start";
  std::string current_object, current_location;
  std::string language;

  Registers registers;
  std::vector<std::string> objects;       // ".obx" lines
  std::vector<std::string> object_names;  // ".obz" lines, sorted
  // Exit slots: north, south, east, west, up, down, in, out.
  std::array<std::string, 8> exits;
  std::string request_log_name;  // empty: no request log

  // Game file paths, named after the game in the game folder.
  std::string GameFile(const std::string& extension) const {
    return game_folder + game_name + extension;
  }
  // Appends a request to the request log when the log is on.
  void LogRequest(const std::string& request) const;
};

}  // namespace velora
