#pragma once
// The link commands: clickable pictures and texts on the surfaces, links
// switched on and off, and the scene's pen.
namespace velora {

class CommandTable;
class Interpreter;
struct Surface;
void RegisterLinkCommands(CommandTable& table);
// A link from the line's arguments (picture or text, request, place, size,
// cursor, pressed picture, sound) drawn on `target`, its area in the
// surface's group.
void AddSurfaceLink(Interpreter& line, const Surface& target);

}  // namespace velora
