/*
 * Runs the map script commands: loading the map picture and choosing its save file, loading the
 * player's marker, setting marker and view positions, painting pictures onto the map and saving
 * it, and copying a map excerpt onto a named surface as a link. Every command works through the
 * screen's MapView, whose fields carry state from one command to the next. "defpicmap=" stores the
 * excerpt's target surface and rectangle, and "picmap=" later reads them together with the map
 * origin. Pictures are loaded through the screen, and file checks are made against the game's
 * image folder.
 */
#include "view/map_commands.h"

#include "platform/files.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"

namespace velora {
namespace {

// A whole number argument; empty or no number gives 0.
int Whole(Interpreter& line, int i) {
  return ReadIntOr(line.Value(i), 0);
}

bool PictureExists(Interpreter& line, const std::string& name) {
  // An empty name is rejected without touching the disk; any other name is looked up inside the
  // image folder.
  return !name.empty() && GameFileExists(line.game.image_folder + name);
}

// The base map, replaced by the saved map when there is one.
void LoadMap(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  MapView& map = screen.map;
  const std::string picture = line.Value(1), saved = line.Value(2);
  // The saved name is checked first, so a refused name leaves both the map and its save file
  // unchanged.
  if (!StaysInsideFolder(saved)) return line.Note(kRefused);
  if (!picture.empty()) screen.LoadPicture(picture, *map.picture);
  // Any saved name containing ".bmp" becomes the save file; otherwise it is "mapa.bmp", e.g.
  // "mundo" gives "mapa.bmp".
  map.save_file = Contains(saved, ".bmp") ? saved : "mapa.bmp";
  // Loading the saved picture after the base lets an existing save replace it; this happens even
  // when its name lacks ".bmp".
  if (PictureExists(line, saved)) screen.LoadPicture(saved, *map.picture);
}

void LoadMarker(Interpreter& line, const std::string& picture) {
  Screen& screen = ScreenOf(line);
  // A missing picture leaves the current marker, and whether it is shown, unchanged.
  if (!PictureExists(line, picture)) return;
  ImageControl& marker = *screen.map.marker;
  screen.LoadPicture(picture, marker);
  marker.SetTransparent(true);
  // The marker is shown only when its loaded picture is not empty.
  marker.SetVisible(!marker.Picture().IsEmpty());
}

void Marker(Interpreter& line) {
  LoadMarker(line, line.Value(1));
}

void PlaceMap(Interpreter& line) {
  MapView& map = ScreenOf(line).map;
  map.marker_x = Whole(line, 1);
  map.marker_y = Whole(line, 2);
  map.view_x = Whole(line, 3);
  map.view_y = Whole(line, 4);
  line.Note(map.marker_x, ",", map.marker_y, ",", map.view_x, ",", map.view_y);
}

void ShowMap(Interpreter& line) {
  MapView& map = ScreenOf(line).map;
  const std::string what = line.Value(1);
  // "off" leaves the map; any word other than "on" and "off" does nothing.
  if (what == "off") return map.Leave();
  if (what != "on") return;
  LoadMarker(line, line.Value(2));
  // Empty coordinates keep the marker position stored earlier, for example by "posmap=".
  if (!line.Value(3).empty()) map.marker_x = Whole(line, 3);
  if (!line.Value(4).empty()) map.marker_y = Whole(line, 4);
  map.Show();
}

// A picture painted onto the map, magenta left out, and the map saved.
void AddToMap(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  MapView& map = screen.map;
  const int x = Whole(line, 1), y = Whole(line, 2);
  const std::string picture = line.Value(3), saved = line.Value(4);
  line.Note(x, ",", y, ",", picture);
  // Both checks come before any drawing, so a refused or missing file leaves the map untouched.
  if (!StaysInsideFolder(saved)) return line.Note(kRefused);
  if (!PictureExists(line, picture)) return line.Note(" <--- arquivo n\xE3o encontrado");
  screen.LoadPicture(picture, *map.scratch);
  // The piece is drawn keyed at x, y straight into the map's bitmap, so later excerpts and saves
  // include it.
  map.picture->Picture().DrawKeyed(map.scratch->Picture(), {x, y});
  screen.presenter.Present(map.surface());
  // The map is saved only under the name given here; the save_file set by "loadmap=" is not used.
  if (!saved.empty()) map.SaveAs(saved);
}

void PlaceExcerpt(Interpreter& line) {
  MapView& map = ScreenOf(line).map;
  const std::string target = line.Value(1);
  line.Note(target);
  // Only "tel", "fnc" and "pan" are accepted; any other target keeps the earlier target and
  // rectangle.
  if (target != "tel" && target != "fnc" && target != "pan")
    return line.Note(" <--- local inexistente");
  map.excerpt_target = target;
  map.excerpt_x = Whole(line, 2);
  map.excerpt_y = Whole(line, 3);
  map.excerpt_width = Whole(line, 4);
  map.excerpt_height = Whole(line, 5);
  line.Note(",", map.excerpt_x, ",", map.excerpt_y, ",", map.excerpt_width, ",",
            map.excerpt_height);
}

// A part of the map copied onto a surface, as an area that opens the map.
void MapExcerpt(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  MapView& map = screen.map;
  // An empty argument keeps the previous origin, so a repeated "picmap" with no arguments copies
  // the same part of the map again.
  if (!line.Value(1).empty()) map.origin_x = Whole(line, 1);
  if (!line.Value(2).empty()) map.origin_y = Whole(line, 2);
  line.Note(map.origin_x, ",", map.origin_y);
  const Surface* surface = screen.surfaces.Named(map.excerpt_target);
  // With no surface by that name, nothing is drawn and no area is added.
  if (!surface) return;
  // The rectangle at the map origin, excerpt_width by excerpt_height in size, is copied to the
  // excerpt point on the surface.
  surface->canvas->DrawPart(map.picture->Picture(),
                            {map.origin_x, map.origin_y, map.excerpt_width, map.excerpt_height},
                            {map.excerpt_x, map.excerpt_y});
  screen.presenter.Drawn(*surface);
  Area area;
  // A release on an area with the request "picFmap" makes the map view toggle its page; cursor 1
  // is set whether or not the area has a picture.
  area.request = "picFmap";
  area.x = map.excerpt_x;
  area.y = map.excerpt_y;
  area.width = map.excerpt_width;
  area.height = map.excerpt_height;
  area.cursor = 1;
  screen.pointer.state.areas.Add(surface->group, std::move(area));
}

}  // namespace

void RegisterMapCommands(CommandTable& table) {
  table.Add({"loadmap=", "loadmap"}, LoadMap);
  table.Add({"voce=", "imgvoce="}, Marker);
  table.Add({"posmap=", "posmap"}, PlaceMap);
  table.Add({"showmap", "showmap="}, ShowMap);
  table.Add({"addmap=", "addmap"}, AddToMap);
  table.Add({"defpicmap=", "defpicmap"}, PlaceExcerpt);
  table.Add({"picmap=", "picmap"}, MapExcerpt);
}

}  // namespace velora
