// The command table, made of every subsystem's own rows.
#include "script/command_table.h"

namespace velora {

void RegisterConfigCommands(CommandTable& table);
void RegisterFlowCommands(CommandTable& table);
void RegisterRegisterCommands(CommandTable& table);
void RegisterPictureCommands(CommandTable& table);
void RegisterSceneCommands(CommandTable& table);
void RegisterTextCommands(CommandTable& table);
void RegisterObjectCommands(CommandTable& table);
void RegisterLocationCommands(CommandTable& table);
void RegisterPointerCommands(CommandTable& table);

CommandTable BuildCommandTable() {
  CommandTable table;
  RegisterConfigCommands(table);
  RegisterFlowCommands(table);
  RegisterRegisterCommands(table);
  RegisterPictureCommands(table);
  RegisterSceneCommands(table);
  RegisterTextCommands(table);
  RegisterObjectCommands(table);
  RegisterLocationCommands(table);
  RegisterPointerCommands(table);
  return table;
}

}  // namespace velora
