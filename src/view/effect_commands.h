#pragma once
// The effect commands: colour filters, the negative, flips, scrolls and rain.
namespace velora {

class CommandTable;
void RegisterEffectCommands(CommandTable& table);

}  // namespace velora
