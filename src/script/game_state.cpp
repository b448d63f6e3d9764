/*
 * Appends a request as one line to the game folder's log, when a log is named.
 */
#include "script/game_state.h"

#include "platform/files.h"

namespace velora {

void GameState::LogRequest(const std::string& request) const {
  if (!request_log_name.empty()) AppendLineToFile(game_folder + request_log_name + ".txt", request);
}

}  // namespace velora
