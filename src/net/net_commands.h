#pragma once

namespace velora {

class CommandTable;

// The connection test, web queries and the game server's notes.
void RegisterNetCommands(CommandTable& table);

}  // namespace velora
