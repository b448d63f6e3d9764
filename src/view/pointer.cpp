// Pointer handling on the scene, the command panel, the backdrop and the
// opening picture: hovering, pressing and releasing areas, dragging the window.
#include "view/pointer.h"

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/shell.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "view/picture_files.h"

namespace velora {
namespace {

const char* ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return "btlf";
    case MouseButton::Middle: return "btmd";
    case MouseButton::Right: return "btrg";
    default: return "";
  }
}

}  // namespace

int HitTest(const AreaTable& areas, AreaGroup group, int x, int y) {
  int hit = -1;
  for (int i = AreaTable::First(group); i < AreaTable::End(group); ++i) {
    const Area& a = areas[i];
    // Edges count, and a later area lies over an earlier one.
    if (a.active && x >= a.x && x <= int64_t{a.x} + a.width && y >= a.y &&
        y <= int64_t{a.y} + a.height)
      hit = i;
  }
  return hit;
}

MainWindow::PointerSurface MainWindow::SurfaceFor(ImageControl& control) {
  const AreaGroup group = AreaGroupOf(control);
  // The backdrop and the opening picture show the pointing hand off the areas.
  return {&control, group, group == AreaGroup::Backdrop ? 4 : 0};
}

void MainWindow::PointerMove(ImageControl& control, const MouseEvent& e) {
  const PointerSurface s = SurfaceFor(control);
  hovered_area = HitTest(areas, s.group, e.x, e.y);
  s.image->SetCursorCode(hovered_area < 0 ? s.idle_cursor : areas[hovered_area].cursor);
  if (s.group == AreaGroup::Backdrop && dragging && hovered_area < 0)
    window.MoveTo(window.ScreenLeft() + e.x - drag_x, window.ScreenTop() + e.y - drag_y);
}

// Draws an area's picture over its rectangle on the surface that shows it.
void MainWindow::DrawAreaPicture(ImageControl& surface, const Area& area, const std::string& picture) {
  if (picture.empty() || !IsPictureName(picture)) return;
  LoadPicture(picture, *staging);
  const Bitmap& staged = staging->Picture();
  surface.Picture().StretchDrawKeyed(staged, area.x, area.y, area.width, area.height);
  surface.Invalidate();
  PumpMessages();
}

void MainWindow::PointerDown(ImageControl& control, const MouseEvent& e) {
  const PointerSurface s = SurfaceFor(control);
  if (s.group == AreaGroup::Scene) button_name = ButtonName(e.button);
  last_press_x = e.x;
  last_press_y = e.y;
  if (s.group == AreaGroup::Scene && !scene_click_request.empty() && run_request)
    run_request(scene_click_request, -1);
  if (hovered_area >= 0) {
    const Area area = areas[hovered_area];
    if (!area.sound.empty() && play_sound) play_sound(area.sound);
    DrawAreaPicture(*s.image, area, area.pressed);
  }
  if (s.group == AreaGroup::Backdrop) {
    drag_x = e.x;
    drag_y = e.y;
    dragging = true;
    if (&control == opening_picture) {
      SetApplicationCursor(4);
      PumpMessages();
    }
  }
}

void MainWindow::PointerUp(ImageControl& control, const MouseEvent& e) {
  const PointerSurface s = SurfaceFor(control);
  if (s.group == AreaGroup::Scene) button_name.clear();
  if (s.group == AreaGroup::Backdrop) {
    dragging = false;
    if (&control == opening_picture) SetApplicationCursor(-1);
  }
  if (hovered_area < 0) return;
  const Area area = areas[hovered_area];
  if (!area.pressed.empty()) DrawAreaPicture(*s.image, area, area.text);
  click_offset_x = ClampCoordinate(int64_t{e.x} - area.x);
  click_offset_y = ClampCoordinate(int64_t{e.y} - area.y);
  RunAreaRequest(area.request, s.group == AreaGroup::Scene);
}

// The text page: presses are remembered for "stop" and "getclick"; a click
// hands the keyboard to the command line.
void MainWindow::TextPageDown(const MouseEvent& e) {
  last_press_x = e.x;
  last_press_y = e.y;
  button_name = ButtonName(e.button);
}

void MainWindow::TextPageUp(const MouseEvent&) {
  button_name.clear();
  if (command_line->Visible()) command_line->SetFocus();
}

void MainWindow::RunAreaRequest(const std::string& request, bool labels_allowed) {
  if (request.empty()) return;
  if (labels_allowed && request[0] == ':') {
    // A label of the current script: go on from there.
    script.request_params = {};
    const std::string label = TakeRequestParameters(request.substr(1), script.request_params);
    const int found = script.lines.FindLabel(label);
    if (found < 0) return;
    if (script.running) {
      // The waiting run's step lands on the line after the label.
      script.line_index = found;
    } else if (run_request) {
      run_request(script.name, found + 1);
    }
    return;
  }
  if (request.find("http://") != std::string::npos) return OpenWebAddress(request);
  PumpMessages();
  if (run_request) run_request(request, -1);
}

namespace {

void ClearLinks(Interpreter& line) {
  const std::string name = line.Value(1);
  AreaGroup group;
  if (name.empty()) {
    for (AreaGroup g : {AreaGroup::Scene, AreaGroup::Panel, AreaGroup::Backdrop, AreaGroup::TextBox,
                        AreaGroup::Viewer})
      Main(line).areas.ClearGroup(g);
  } else if (AreaTable::GroupByName(name, group)) {
    Main(line).areas.ClearGroup(group);
  }
}

void GetClick(Interpreter& line) {
  MainWindow& main = Main(line);
  main.game.registers.SetValue(line.Index(1), std::to_string(main.last_press_x));
  main.game.registers.SetValue(line.Index(2), std::to_string(main.last_press_y));
}

void Parameter(Interpreter& line) {
  MainWindow& main = Main(line);
  const int32_t r = line.Index(1);
  line.Note(r);
  if (!main.game.registers.InRange(r)) return line.Note(" <--- registrador fora de faixa");
  const std::string name = line.Value(2);
  line.Note(",", name);
  const std::string* value = name == "prm" || name == "Prm"   ? &main.script.request_params.prm
                             : name == "prx" || name == "Prx" ? &main.script.request_params.prx
                             : name == "pry" || name == "Pry" ? &main.script.request_params.pry
                                                              : nullptr;
  if (!value) return line.Note(" <--- par\xE2metro desconhecido");
  main.game.registers.SetValue(r, *value);
}

// Clickable pictures and texts of the monitor page; elsewhere only traced.
void MonitorClick(Interpreter& line) {
  const std::string source = line.Value(1);
  line.Note(IsPictureName(source) ? source : source.substr(0, 5));
}

}  // namespace

void RegisterPointerCommands(CommandTable& table) {
  table.Add({"param="}, Parameter);
  table.Add({"click", "tic"}, MonitorClick);
  table.Add({"getclick", "getclick=="}, GetClick);
  table.Add({"zeralinks", "zeralinks="}, ClearLinks);
}

}  // namespace velora
