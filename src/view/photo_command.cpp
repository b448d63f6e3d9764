// "getfoto": a screen saved as a JPEG file.
#include "app/form1.h"
#include "script/command_table.h"
#include "script/form3.h"
#include "script/numbers.h"
#include "view/picture_files.h"

namespace velora {
namespace {

void SavePhoto(TForm3& f3) {
  TForm1& f = f3.main;
  std::string file = "foto.jpg";
  if (!f3.args[1].empty()) {
    file = f.registers.Value(f3.Index(1));
    if (file.find(".jpg") == std::string::npos) file += ".jpg";
  }
  std::string source = f3.Value(2);
  if (source.empty()) source = "tel";
  f3.Note(file, ",", source);
  // Modes "3" and "4" save their pages' surfaces once those pages exist.
  if (f.modelo == "1" && source == "tel") SaveJpeg(file, f.Tela->Picture());
  if (f.modelo == "1" && source == "buf") SaveJpeg(file, f.scene_backing);
}

}  // namespace

void RegisterPictureCommands(CommandTable& table) { table.Add({"getfoto", "tirafoto"}, SavePhoto); }

}  // namespace velora
