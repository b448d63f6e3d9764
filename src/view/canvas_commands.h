#pragma once
// The drawing commands: plot cells, pixels, lines, outlines and fills on the
// current page's canvas, pixel reads and where the pointer is.
namespace velora {

class CommandTable;
void RegisterCanvasCommands(CommandTable& table);

}  // namespace velora
