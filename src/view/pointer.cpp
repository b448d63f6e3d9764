// Pointer handling on the picture surfaces, and the text page's presses.
#include "view/pointer.h"

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "script/command_table.h"
#include "script/game_file_reader.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"
#include "view/window_kit.h"

namespace velora {

// Any other button gives an empty name, which lets TakePressedName fall back to a held key.
const char* ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "btlf";
    case MouseButton::Middle:
      return "btmd";
    case MouseButton::Right:
      return "btrg";
    default:
      return "";
  }
}

// A button press outranks a held key, and clearing both means each press or key is reported to a
// script only once.
std::string PointerState::TakePressedName() {
  std::string pressed = button_name.empty() ? held_key : button_name;
  button_name.clear();
  held_key.clear();
  return pressed;
}

int HitTest(const AreaTable& areas, AreaGroup group, int x, int y) {
  int hit = -1;
  // Every active area of the group is tested and the last hit is kept, so the highest index wins
  // where areas overlap.
  for (int i = AreaTable::First(group); i < AreaTable::End(group); ++i) {
    const Area& a = areas[i];
    // A later area lies over an earlier one.
    if (a.active && Rect{a.x, a.y, a.width, a.height}.Contains({x, y})) hit = i;
  }
  return hit;
}

// The lambdas keep this handler and the image pointer, so the handler must stay alive while the
// image can fire these events; the surface is kept by address for SurfaceOf.
void PointerHandler::Attach(const Surface& surface) {
  surfaces_.push_back(&surface);
  ImageControl* image = surface.image;
  image->on_mouse_move = [this, image](const MouseEvent& e) { Move(*image, e); };
  image->on_mouse_down = [this, image](const MouseEvent& e) { Down(*image, e); };
  image->on_mouse_up = [this, image](const MouseEvent& e) { Up(*image, e); };
}

const Surface* PointerHandler::SurfaceOf(const ImageControl& image) const {
  for (const Surface* s : surfaces_)
    if (s->image == &image) return s;
  return nullptr;
}

void PointerHandler::Move(ImageControl& image, const MouseEvent& e) {
  const Surface* s = SurfaceOf(image);
  if (!s) return;
  // A taken-over surface gets no hover, cursor or drag handling from here.
  if (TakenOver(*s)) return takeover_->Move(*s, e);
  Hover(image, s->group, e.x, e.y, s->idle_cursor);
  // drag_x and drag_y stay at the press point, so each move shifts the window by the pointer's
  // offset from it: a press at (10,10) and then a move event at (15,12) moves the window by (5,2).
  // This happens only while the pointer hovers no area.
  if (s->drags_window && state.dragging && state.hovered_area < 0) {
    const int dx = e.x - state.drag_x, dy = e.y - state.drag_y;
    kit_.window.MoveBy(dx, dy);
    if (kit_.on_window_dragged) kit_.on_window_dragged(dx, dy);
  }
}

void PointerHandler::Hover(ImageControl& image, AreaGroup group, int x, int y, int idle_cursor) {
  // Down and Up act on the area found here by the last move, not on a fresh hit test at the press
  // point.
  state.hovered_area = HitTest(state.areas, group, x, y);
  image.SetCursorCode(state.hovered_area < 0 ? idle_cursor
                                             : state.areas[state.hovered_area].cursor);
}

void PointerHandler::DrawAreaPicture(const Surface& surface, const Area& area,
                                     const std::string& picture) {
  // Names that are not pictures, such as a text area's words, draw nothing.
  if (picture.empty() || !IsPictureName(picture)) return;
  kit_.owner.DrawAreaPicture(picture, surface.image->Picture(),
                             {area.x, area.y, area.width, area.height});
  // Repaint ends any transition running on the surface, and the pump lets the picture show before
  // a request runs.
  kit_.presenter.Repaint(surface);
  kit_.pump.Pump();
}

void PointerHandler::Down(ImageControl& image, const MouseEvent& e) {
  const Surface* s = SurfaceOf(image);
  if (!s) return;
  if (s->names_buttons) state.button_name = ButtonName(e.button);
  state.last_press_x = e.x;
  state.last_press_y = e.y;
  // On surfaces with scene rules, the scene's press request runs on every press, before any area
  // is handled.
  if (s->scene_rules && !state.scene_click_request.empty())
    kit_.owner.RunRequest(state.scene_click_request, -1);
  if (state.hovered_area >= 0) {
    const Area area = state.areas[state.hovered_area];
    if (!area.sound.empty()) kit_.owner.PlayClickSound(area.sound);
    // A viewer object shows its pressed picture where the viewer draws it.
    if (!TakenOver(*s)) DrawAreaPicture(*s, area, area.pressed);
  }
  // The takeover receives the press only after the shared steps above, and the drag and cursor
  // setup below are then skipped.
  if (TakenOver(*s)) return takeover_->Down(*s, e);
  if (s->drags_window) {
    state.drag_x = e.x;
    state.drag_y = e.y;
    state.dragging = true;
  }
  if (s->holds_cursor) {
    SetApplicationCursor(4);
    kit_.pump.Pump();
  }
}

void PointerHandler::Up(ImageControl& image, const MouseEvent& e) {
  const Surface* s = SurfaceOf(image);
  if (!s) return;
  if (s->names_buttons) state.button_name.clear();
  if (TakenOver(*s) && takeover_->Up(*s, e)) return;
  if (s->drags_window) state.dragging = false;
  if (s->holds_cursor) SetApplicationCursor(-1);
  if (state.hovered_area < 0) return;
  const Area area = state.areas[state.hovered_area];
  // When a pressed picture was shown at Down, the area's own picture, named in text, is drawn back
  // over it.
  if (!area.pressed.empty() && !TakenOver(*s)) DrawAreaPicture(*s, area, area.text);
  // The offset is computed in 64 bits before clamping: a release at x=50 over an area at x=30
  // gives an offset of 20.
  state.click_offset_x = ClampCoordinate(int64_t{e.x} - area.x);
  state.click_offset_y = ClampCoordinate(int64_t{e.y} - area.y);
  // A map excerpt off the scene opens the map page, or closes it again.
  if (area.request == "picFmap" &&
      (s->group == AreaGroup::Panel || s->group == AreaGroup::Backdrop))
    return kit_.owner.ToggleMap();
  // Labels are allowed only on surfaces with scene rules.
  RunAreaRequest(area.request, s->scene_rules);
}

// The text page: presses are remembered for "stop" and "getclick"; a click
// hands the keyboard to the command line.
void Screen::TextPageDown(const MouseEvent& e) {
  pointer.state.last_press_x = e.x;
  pointer.state.last_press_y = e.y;
  pointer.state.button_name = ButtonName(e.button);
}

void Screen::TextPageUp(const MouseEvent&) {
  pointer.state.button_name.clear();
  if (controls.command_line->Visible()) controls.command_line->SetFocus();
}

void PointerHandler::RunAreaRequest(const std::string& request, bool labels_allowed) {
  if (request.empty()) return;
  ScriptState& script = kit_.owner.KitScript();
  if (labels_allowed && request[0] == ':') {
    // A label of the current script: go on from there.
    script.request_params = {};
    const std::string label = TakeRequestParameters(request.substr(1), script.request_params);
    const int found = script.lines.FindLabel(label);
    // An unknown label leaves the script untouched.
    if (found < 0) return;
    if (script.running) {
      // The waiting run's step lands on the line after the label.
      script.line_index = found;
    } else {
      // A script at rest is started again at the line after the label.
      kit_.owner.RunRequest(script.name, found + 1);
    }
    return;
  }
  // Any request containing a web address is opened as it is, without pumping or running a request.
  if (request.find("http://") != std::string::npos) return OpenWebAddress(request);
  kit_.pump.Pump();
  kit_.owner.RunRequest(request, -1);
}

namespace {

void ClearLinks(Interpreter& line) {
  // An empty name clears every script group, and a name that matches no group clears nothing.
  const std::string name = line.Value(1);
  AreaGroup group;
  if (name.empty()) {
    ScreenOf(line).pointer.state.areas.ClearScriptGroups();
  } else if (AreaTable::GroupByName(name, group)) {
    ScreenOf(line).pointer.state.areas.ClearGroup(group);
  }
}

void GetClick(Interpreter& line) {
  const PointerState& pointer = ScreenOf(line).pointer.state;
  // Arguments 1 and 2 give the registers; the last press coordinates are stored in them as decimal
  // text.
  line.game.registers.SetValue(line.Index(1), std::to_string(pointer.last_press_x));
  line.game.registers.SetValue(line.Index(2), std::to_string(pointer.last_press_y));
}

void Parameter(Interpreter& line) {
  const int32_t r = line.Index(1);
  line.Note(r);
  if (!line.game.registers.InRange(r)) return line.Note(" <--- registrador fora de faixa");
  const std::string name = line.Value(2);
  line.Note(",", name);
  // Only the two spellings of each name match, and the values are the ones the last label jump
  // parsed.
  const std::string* value = name == "prm" || name == "Prm"   ? &line.script.request_params.prm
                             : name == "prx" || name == "Prx" ? &line.script.request_params.prx
                             : name == "pry" || name == "Pry" ? &line.script.request_params.pry
                                                              : nullptr;
  if (!value) return line.Note(" <--- par\xE2metro desconhecido");
  line.game.registers.SetValue(r, *value);
}

// Clickable pictures and texts of the monitor page; elsewhere only traced.
void MonitorClick(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string source = line.Value(1);
  const bool picture = IsPictureName(source);
  line.Note(picture ? source : source.substr(0, 5));
  const Surface* surface = screen.page().ClickSurface();
  // Without a click surface on the current page, the command ends after noting its source.
  if (!surface) return;
  if (picture && !GameFileExists(line.game.image_folder + source))
    return line.Note(" <--- arquivo n\xE3o existe");
  const double scale = screen.settings.monitor_scale;
  Area area;
  area.text = source;
  area.request = line.host.ResolveAlias(line.Value(2));
  area.x = ScaleCoordinate(line.Coordinate(3), scale);
  area.y = ScaleCoordinate(line.Coordinate(4), scale);
  area.width = ScaleCoordinate(line.Coordinate(5), scale);
  area.height = ScaleCoordinate(line.Coordinate(6), scale);
  // The cursor defaults to 1 when the area runs a request and to 0 when it does not; unreadable
  // text gives 0.
  area.cursor = ReadIntOr(OrDefault(line.Value(7), area.request.empty() ? "0" : "1"), 0);
  area.pressed = line.Value(8);
  area.sound = line.Value(9);
  Bitmap& canvas = *surface->canvas;
  if (picture) {
    screen.LoadPicture(source, *screen.controls.staging);
    const Bitmap& staged = screen.controls.staging->Picture();
    // A width or height of 0 takes the loaded picture's own size, scaled like the coordinates.
    if (area.width == 0) area.width = ScaleCoordinate(staged.Width(), scale);
    if (area.height == 0) area.height = ScaleCoordinate(staged.Height(), scale);
    canvas.StretchDrawKeyed(staged, {area.x, area.y, area.width, area.height});
  } else {
    const TextStyle& style = screen.settings.text_style;
    const FontSpec font = MakeFont(style.face, ScaleCoordinate(style.size, scale),
                                   HexToColor(style.text), style.flags);
    const std::string text = screen.MarkersReplaced(source);
    const Bitmap::Extent extent = Bitmap::TextExtent(text, font);
    // A text area's size is the extent of its words in the scaled font, and it replaces arguments
    // 5 and 6.
    area.width = extent.width;
    area.height = extent.height;
    canvas.DrawText(area.x, area.y, text, font);
  }
  // The canvas is drawn on but not presented here, and the area joins the click surface's group.
  screen.pointer.state.areas.Add(surface->group, std::move(area));
}

}  // namespace

void RegisterJumpParameterCommand(CommandTable& table) {
  table.Add({"param="}, Parameter);
}

void RegisterPointerCommands(CommandTable& table) {
  RegisterJumpParameterCommand(table);
  table.Add({"click", "tic"}, MonitorClick);
  table.Add({"getclick", "getclick=="}, GetClick);
  table.Add({"zeralinks", "zeralinks="}, ClearLinks);
}

}  // namespace velora
