#pragma once
// "velora --check": a game's scripts and configuration read without running
// them, and what in them cannot work as written.
#include <string>
#include <vector>

#include "app/game_location.h"
#include "script/command_table.h"

namespace velora {

// Every finding as "file:line: message" (lines from 1), in file and line
// order: the configuration's first, then the scripts'. Scripts a "tessel"
// starts, and those they switch to, are read against `arcade`; the rest
// against `main`. Throws PlatformError when the configuration cannot be read.
std::vector<std::string> CheckGame(const GameLocation& game, const CommandTable& main,
                                   const CommandTable& arcade);

// Prints the findings of the game's check on standard output, one a line;
// 1 when there is any, else 0.
int RunGameCheck(const GameLocation& game);

}  // namespace velora
