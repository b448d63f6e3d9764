#pragma once
// The two clock marks: setting them, the span between them, their date and
// time texts.
namespace velora {

class CommandTable;
void RegisterClockCommands(CommandTable& table);

}  // namespace velora
