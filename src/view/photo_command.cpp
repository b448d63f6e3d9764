// "getfoto": a screen saved as a JPEG file.
#include "view/photo_command.h"

#include "platform/files.h"
#include "platform/picture_files.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "view/screen.h"

namespace velora {
namespace {

// The page supplies the picture for each source name.
void SaveShownPhoto(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  SavePhoto(line,
            [&screen](const std::string& source) { return screen.page().PhotoSource(source); });
}

}  // namespace

void SavePhoto(Interpreter& line,
               const std::function<const Bitmap*(const std::string&)>& source_of) {
  std::string file = "foto.jpg";
  if (!line.args[1].empty()) {
    // The file name comes from the register that argument 1 indexes. ".jpg" is added only when it
    // appears nowhere in the name: "shot" becomes "shot.jpg".
    file = line.game.registers.Value(line.Index(1));
    if (file.find(".jpg") == std::string::npos) file += ".jpg";
  }
  std::string source = line.Value(2);
  if (source.empty()) source = "tel";
  line.Note(file, ",", source);
  // A name that would leave the game folder is noted as refused, and nothing is written.
  if (!StaysInsideFolder(file)) return line.Note(kRefused);
  // Nothing is saved when the source has no picture; SaveJpeg also replaces the extension with
  // ".jpg".
  if (const Bitmap* picture = source_of(source)) SaveJpeg(line.game.game_folder + file, *picture);
}

void RegisterPictureCommands(CommandTable& table) {
  // The command is registered under both names.
  table.Add({"getfoto", "tirafoto"}, SaveShownPhoto);
}

}  // namespace velora
