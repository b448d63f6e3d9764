#pragma once
// "visor": the panoramic viewer's set-up, its label and its objects.
namespace velora {

class CommandTable;
void RegisterViewerCommands(CommandTable& table);

}  // namespace velora
