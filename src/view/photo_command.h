#pragma once
// "getfoto": a picture of a surface saved to a file.
#include <functional>
#include <string>

namespace velora {

class Bitmap;
class CommandTable;
class Interpreter;

void RegisterPictureCommands(CommandTable& table);
// Saves the picture `source_of` gives for the line's source ("tel" unless
// given) as the JPEG file the line names; nothing for a source with none.
void SavePhoto(Interpreter& line,
               const std::function<const Bitmap*(const std::string&)>& source_of);

}  // namespace velora
