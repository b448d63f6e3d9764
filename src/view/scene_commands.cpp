// The scene screen's commands.
#include "app/form1.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/form3.h"

namespace velora {
namespace {

// "tela=": the scene picture, and the request a press on the scene runs.
void ScenePicture(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string picture = f3.Value(1);
  f3.Note(picture);
  if (!GameFileExists(f.image_folder + picture)) return f3.Note(" <--- arquivo n\xE3o existe");
  const std::string request = f.ResolveAlias(f3.Value(2));
  if (!request.empty() && !f.ScriptExists(request, ".scp"))
    return f3.Note(",", request, " <--- script n\xE3o existe");
  f.scene_click_request = request;
  if (f.modelo == "1") {
    f.LoadPicture(picture, *f.BufShp);
    f.scene_backing.StretchDraw(f.BufShp->Picture(), 0, 0, f.Tela->Width(), f.Tela->Height());
    f.Tela->SetPicture(f.scene_backing);
  }
}

}  // namespace

void RegisterSceneCommands(CommandTable& table) {
  table.Add({"tela", "tela=", "telpos", "telpos=", "telloc", "telloc="}, ScenePicture);
}

}  // namespace velora
