// "getfoto": a screen saved as a JPEG file.
#include "view/photo_command.h"

#include "app/main_window.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "view/picture_files.h"

namespace velora {
namespace {

void SavePhoto(Interpreter& line) {
  MainWindow& main = Main(line);
  std::string file = "foto.jpg";
  if (!line.args[1].empty()) {
    file = main.game.registers.Value(line.Index(1));
    if (file.find(".jpg") == std::string::npos) file += ".jpg";
  }
  std::string source = line.Value(2);
  if (source.empty()) source = "tel";
  line.Note(file, ",", source);
  // Modes "3" and "4" save their pages' surfaces once those pages exist.
  if (main.display_mode == DisplayMode::kScene && source == "tel")
    SaveJpeg(file, main.scene->Picture());
  if (main.display_mode == DisplayMode::kScene && source == "buf")
    SaveJpeg(file, main.scene_backing);
}

}  // namespace

void RegisterPictureCommands(CommandTable& table) {
  table.Add({"getfoto", "tirafoto"}, SavePhoto);
}

}  // namespace velora
