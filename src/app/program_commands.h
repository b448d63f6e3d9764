#pragma once
// Starting other programs: "executar" and, waiting for its end, "executar#".
namespace velora {

class CommandTable;
void RegisterProgramCommands(CommandTable& table);

}  // namespace velora
