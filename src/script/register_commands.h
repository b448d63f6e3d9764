#pragma once
// The register commands: values, names, arithmetic, tests and the game variables.
namespace velora {

class CommandTable;
void RegisterRegisterCommands(CommandTable& table);
// The register commands in the arcade's spelling: "inc" adds a value there.
void RegisterArcadeRegisterCommands(CommandTable& table);

}  // namespace velora
