#pragma once
// The main game's command table, made of every subsystem's own rows.
#include "script/command_table.h"

namespace velora {

CommandTable BuildCommandTable();

}  // namespace velora
