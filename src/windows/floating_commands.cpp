#include "windows/floating_commands.h"

#include <optional>
#include <string>

#include "platform/message_pump.h"
#include "platform/services.h"
#include "script/command_table.h"
#include "script/config_table.h"
#include "script/game_file_reader.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "view/screen.h"
#include "view/text_style.h"
#include "windows/floating_window.h"

namespace velora {

namespace {

// Arguments are read after all nine were resolved as values.
struct Call {
  Interpreter& line;
  Screen& screen;
  FloatingWindow& window;
  const std::string& Arg(int i) const { return line.args[i]; }
  const std::string& ArgOr(int i, const std::string& fallback) const {
    return Arg(i).empty() ? fallback : Arg(i);
  }
  // A position or size in pixels: empty or no number is 0, enlarged as the
  // monitor enlarges game coordinates.
  int Scaled(int i) const { return ScaleCoordinate(ReadIntOr(Arg(i), 0), Scale()); }
  double Scale() const { return screen.settings.monitor_scale; }
  void Pump() const { screen.services.pump().Pump(); }
};

using SubCommand = void (*)(const Call&);

void ShowWindow(const Call& c) {
  c.window.window.Show();
}

void HideWindow(const Call& c) {
  c.window.window.Hide();
}

void Raise(const Call& c) {
  if (c.window.window.Visible()) c.window.window.BringToFront();
  c.Pump();
}

void Attach(const Call& c) {
  c.window.attached = true;
}

void Detach(const Call& c) {
  c.window.attached = false;
}

void StayOnTop(const Call& c) {
  c.window.window.SetStaysOnTop(true);
}

void Align(const Call& c) {
  c.window.Place(c.Scaled(3), c.Scaled(4));
}

// Face, size, colour, brush colour ("*": none) and style flags; empty ones
// from the text style. A size or colour that is no number ends the run.
void Style(const Call& c) {
  const TextStyle& style = c.screen.settings.text_style;
  FloatingWindow::Pen pen;
  pen.font.face = c.ArgOr(3, style.face);
  pen.font.size = ScaleCoordinate(StrToInt(c.ArgOr(4, std::to_string(style.size))), c.Scale());
  pen.font.color = HexToColor(c.ArgOr(5, style.text));
  const std::string brush = c.ArgOr(6, style.background);
  pen.clear_brush = brush == "*";
  const Color brush_colour = pen.clear_brush ? c.window.Backing().brush : HexToColor(brush);
  AddStyleFlags(pen.font, ParseStyleString(c.ArgOr(7, "biu")));
  c.window.SetStyle(pen, brush_colour);
}

void ClearLinks(const Call& c) {
  c.window.ClearLinks();
}

void Refresh(const Call& c) {
  c.window.Refresh();
  c.Pump();
}

void TimerOn(const Call& c) {
  const std::optional<int32_t> interval = ReadInt(c.Arg(4));
  c.window.StartTimer(c.Arg(3), interval);
  c.Pump();
}

void TimerOff(const Call& c) {
  c.window.StopTimer();
  c.Pump();
}

void Clear(const Call& c) {
  const Color colour = HexToColor(c.ArgOr(7, c.screen.settings.text_style.background));
  c.window.Clear(c.Scaled(3), c.Scaled(4), c.Scaled(5), c.Scaled(6), colour);
}

// A text or a picture drawn on the window, and a link over it when a
// request is given. A missing picture does nothing at all.
void Link(const Call& c) {
  const std::string& source = c.Arg(3);
  const int x = c.Scaled(5), y = c.Scaled(6), width = c.Scaled(7), height = c.Scaled(8);
  std::optional<Rect> place;
  if (NamesLinkPicture(source)) {
    place = c.window.DrawPictureLink(source, x, y, width, height);
    if (!place) return;
  } else {
    place = c.window.DrawTextLink(source, x, y, width, height);
  }
  const std::string& request = c.Arg(4);
  if (request.empty()) return;
  const int cursor = StrToInt(c.ArgOr(9, "1"));
  c.window.AddLink(source, c.line.host.ResolveAlias(request), *place, cursor);
}

// Any other word names the face picture; sizes that are empty or no number
// are the picture's.
void SetFace(const Call& c) {
  FloatingWindow::Face face;
  face.picture = c.Arg(2);
  face.x = c.Scaled(3);
  face.y = c.Scaled(4);
  if (const auto w = ReadInt(c.Arg(5))) face.width = ScaleCoordinate(*w, c.Scale());
  if (const auto h = ReadInt(c.Arg(6))) face.height = ScaleCoordinate(*h, c.Scale());
  face.outline = !c.Arg(7).empty();
  face.attach = !c.Arg(8).empty();
  c.window.SetFace(face);
}

SubCommand SubCommandNamed(const std::string& word) {
  // Synonyms are rows of their own.
  static const std::pair<const char*, SubCommand> kRows[] = {
      {"on", ShowWindow},    {"off", HideWindow},   {"foco", Raise},       {"top", Raise},
      {"travar", Attach},    {"lock", Attach},      {"destravar", Detach}, {"unlock", Detach},
      {"ontop", StayOnTop},  {"notopo", StayOnTop}, {"align", Align},      {"sty", Style},
      {"style", Style},      {"zrk", ClearLinks},   {"refresh", Refresh},  {"timeon", TimerOn},
      {"timeoff", TimerOff}, {"clear", Clear},      {"lnk", Link},         {"link", Link},
      {"tic", Link},         {"prt", Link},
  };
  for (const auto& [name, handler] : kRows)
    if (word == name) return handler;
  return SetFace;
}

// "janela=" window number, sub-command, its arguments.
void WindowCommand(Interpreter& line) {
  line.ResolveValues(1);
  const std::string& number = line.args[1];
  const int n = number == "1" ? 1 : number == "2" ? 2 : number == "3" ? 3 : 0;
  FloatingWindow* window = FloatingWindowsOf(line).Numbered(n);
  if (!window) return;
  SubCommandNamed(line.args[2])(Call{line, ScreenOf(line), *window});
}

}  // namespace

void RegisterFloatingWindowCommands(CommandTable& table) {
  table.Add({"janela=", "window=", "jan=", "win="}, WindowCommand);
}

}  // namespace velora
