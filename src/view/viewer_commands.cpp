/*
 * Handles the "visor" command. Its first value sets the label, sets up the viewer by an angle
 * word, or adds an object to the viewer's area group; any other word only gets a note. Each step
 * echoes its values onto the line as notes. A missing or unreadable picture ends the step after a
 * note and leaves whatever was already set.
 */
#include "view/viewer_commands.h"

#include "platform/error.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"

namespace velora {
namespace {

constexpr char kNoFile[] = " <--- n\xE3o existe este arquivo";

// An empty name counts as missing, and names are looked up in the game's image folder.
bool PictureExists(Interpreter& line, const std::string& name) {
  return !name.empty() && GameFileExists(line.game.image_folder + name);
}

// The panorama through the staging image; false, with a note, when it
// cannot be read (a broken or oversized picture).
bool LoadPanorama(Interpreter& line, Screen& screen, const std::string& name) {
  ImageControl& staging = *screen.controls.staging;
  // Cleared first so that a picture left from an earlier load cannot pass the empty check below.
  staging.ClearPicture();
  try {
    screen.LoadPicture(name, staging);
  } catch (const PlatformError& error) {
    line.Note(" <--- ", error.what());
    return false;
  }
  if (staging.Picture().IsEmpty()) {
    line.Note(" <--- imagem n\xE3o lida");
    return false;
  }
  // Only a picture that loaded becomes the panorama; on failure the previous one stays.
  screen.viewer.panorama = staging.Picture();
  return true;
}

void SetUpViewer(Interpreter& line, Screen& screen, const std::string& mode) {
  PanoramaViewer& viewer = screen.viewer;
  // The viewer is activated before any file is checked, so a missing picture still leaves it
  // active with the new viewport.
  viewer.Activate(mode);
  const ImageControl& scene = *screen.controls.scene;
  viewer.viewport = {line.Coordinate(2), line.Coordinate(3), line.Coordinate(4, scene.Width()),
                     line.Coordinate(5, scene.Height())};
  const std::string panorama = line.Value(6);
  line.Note(mode, ",", viewer.viewport.left, ",", viewer.viewport.top, ",", viewer.viewport.width,
            ",", viewer.viewport.height, ",", panorama);
  if (!PictureExists(line, panorama)) return line.Note(kNoFile);
  if (!LoadPanorama(line, screen, panorama)) return;
  const std::string hud = line.Value(7);
  line.Note(",", hud);
  // An empty HUD name is allowed and loads nothing, but a named one must exist.
  if (!hud.empty() && !PictureExists(line, hud)) return line.Note(kNoFile);
  viewer.hud_picture = hud;
  if (!hud.empty()) screen.LoadPicture(hud, *screen.controls.hud_image);
  // Both values fall back to 0, and the note also shows what SetUp returns.
  const int a = ReadIntOr(line.Value(8), 0), b = ReadIntOr(line.Value(9), 0);
  line.Note(",", a, ",", b, viewer.SetUp(a, b));
}

// An object fixed to the window ("img", "txt") or to the panorama ("fig",
// "lnk"), as an area of the viewer's group.
void AddObject(Interpreter& line, Screen& screen, const std::string& kind) {
  const ImageControl& scene = *screen.controls.scene;
  Area area;
  area.kind = kind;
  area.x = line.Coordinate(2);
  area.y = line.Coordinate(3);
  area.width = line.Coordinate(4, scene.Width());
  area.height = line.Coordinate(5, scene.Height());
  line.Note(kind, area.x, ",", area.y, ",", area.width, ",", area.height, ",");
  area.request = line.Value(8);
  const std::string code = line.Value(9);
  // Unguarded: a cursor code that is no number ends the run.
  area.cursor = code.empty() ? (area.request.empty() ? 0 : 1) : StrToInt(code);
  // Picture kinds keep their normal and pressed pictures in text and pressed. Text kinds keep the
  // style in pressed and the words in text.
  if (kind == "img" || kind == "fig") {
    area.text = line.Value(6);
    area.pressed = line.Value(7);
    // A named picture that is missing ends the command before the area is added.
    for (const std::string* picture : {&area.text, &area.pressed})
      if (!picture->empty() && !PictureExists(line, *picture))
        return line.Note(" <--- arquivo n\xE3o existe");
    line.Note(area.text, ",", area.pressed, ",", area.request, ",", area.cursor);
  } else {
    area.pressed = OrDefault(line.Value(6), "000000BiU");  // the style
    area.text = line.Value(7);
    line.Note(",", area.pressed, ",", area.text, ",", area.request, ",", area.cursor);
  }
  // The area is added only when every check above passed.
  screen.pointer.state.areas.Add(AreaGroup::Viewer, std::move(area));
}

void Viewer(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string first = line.Value(1);
  if (first == "lab") {
    screen.viewer.label = line.Value(2);
    return line.Note(first, ",", screen.viewer.label);
  }
  if (first == "000" || first == "090" || first == "180" || first == "360")
    return SetUpViewer(line, screen, first);
  if (first == "img" || first == "fig" || first == "txt" || first == "lnk")
    return AddObject(line, screen, first);
  // Any other first word only gets a note.
  line.Note(first, " <--- n\xE3o existe esta sub instru\xE7\xE3o");
}

}  // namespace

void RegisterViewerCommands(CommandTable& table) {
  table.Add({"visor", "visor="}, Viewer);
}

}  // namespace velora
