#pragma once
// Request aliases: words that stand for the request the game holds for an
// exit, the current place, the current object or the return script.
#include <string>

#include "script/game_state.h"

namespace velora {

// The request an alias stands for; anything else, or an alias with nothing
// behind it, stays itself.
std::string ResolveAlias(const GameState& game, const std::string& request);

}  // namespace velora
