#pragma once
// The register commands: values, names, arithmetic, tests and the game variables.
namespace velora {

class CommandTable;
void RegisterRegisterCommands(CommandTable& table);

}  // namespace velora
