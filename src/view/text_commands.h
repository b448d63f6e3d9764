#pragma once
// The text commands: display modes, fonts, colours, paragraphs and box text.
namespace velora {

class CommandTable;
void RegisterTextCommands(CommandTable& table);

}  // namespace velora
