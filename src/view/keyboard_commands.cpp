// The keyboard's commands: the answer box, its style, the key held, the
// text alignment and the command script.
#include "platform/services.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/keyboard.h"
#include "view/screen.h"

namespace velora {
namespace {

// "inptcmd=" marks the monitor's box a command box: Enter in it runs a
// typed command; the other spellings clear the mark.
void AnswerBox(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Keyboard& keyboard = screen.keyboard;
  // Every form of the command, "off" included, resets the count of Enters still to come from the
  // answer_lines that "inptdef=" set.
  keyboard.enters_to_come = keyboard.answer_lines;
  MonitorWindow& monitor = screen.monitor;
  // The command-box mark is cleared first, so only an "inptcmd=" that opens the page's own monitor
  // box leaves it set; "off" returns with it cleared.
  monitor.command_box = false;
  if (line.Value(1) == "off") {
    keyboard.CloseAnswerBox();
    // Both the main window's box and the monitor's box are hidden, whichever page is current.
    screen.controls.answer_box->SetVisible(false);
    monitor.answer_box->SetVisible(false);
    return;
  }
  // Argument 1 is read as a register index; missing place and size fall back to 0, 0 and 100 by
  // 30, and argument 6 is resolved as an alias to the request that runs after the answer.
  keyboard.OpenAnswerBox(line.Index(1), ReadIntOr(line.Value(2), 0), ReadIntOr(line.Value(3), 0),
                         ReadIntOr(line.Value(4), 100), ReadIntOr(line.Value(5), 30),
                         line.host.ResolveAlias(line.Value(6)));
  monitor.command_box =
      line.command == "inptcmd=" && screen.page().AnswerBox() == monitor.answer_box;
}

// The main window's box, and the box of a page that has its own (the
// monitor's), whose font is enlarged as the page enlarges the game.
void AnswerBoxStyle(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const ConfigTable& c = screen.config;
  Memo& box = *screen.controls.answer_box;
  // The size comes from argument 4, else the configured font size, else the default TextStyle size
  // when neither reads as a number.
  const int size = ReadIntOr(OrDefault(line.Value(4), c.Line(kFontSize)), TextStyle{}.size);
  // An empty style argument is read as "biu".
  const StyleFlags style = ParseStyleString(OrDefault(line.Value(6), "biu"));
  FontSpec font =
      MakeFont(OrDefault(line.Value(1), c.Line(kFontFace)), size,
               HexToColor(OrDefault(line.Value(3), screen.settings.text_style.text)), style);
  box.SetFont(font);
  box.SetColor(HexToColor(OrDefault(line.Value(2), screen.settings.text_style.background)));
  box.SetBorder(line.Value(5) == "1");
  const std::string upper = line.Value(7);
  // Only "up", "on" and "UP" turn upper-case answers on; any other value, empty included, turns
  // them off.
  screen.keyboard.upper_case_answers = upper == "up" || upper == "on" || upper == "UP";
  // The line count is clamped to 0..255, e.g. 300 becomes 255; with 0 the answer stays on one line
  // and word wrap is off.
  screen.keyboard.answer_lines = std::clamp(ReadIntOr(line.Value(8), 0), 0, 255);
  box.SetWordWrap(screen.keyboard.answer_lines > 0);
  Memo& own = *screen.page().AnswerBox();
  // When the current page's box is the main window's box, styling ends here; otherwise that page's
  // box gets the same face, colour, style and border, with its size enlarged by the monitor scale.
  if (&own == &box) return;
  font.size = ZoomCoordinate(size, screen.settings.monitor_scale);
  own.SetFont(font);
  own.SetColor(box.ColorValue());
  own.SetBorder(line.Value(5) == "1");
}

void HeldKey(Interpreter& line) {
  const int32_t r = line.Index(1);
  // An out-of-range register only notes the message; nothing is stored and no events are pumped.
  if (r < 0 || r > line.game.registers.Count()) return line.Note(" <--- registrador fora de faixa");
  // The name is empty when no key is down, because last_key_down returns to 0 once any key is let
  // go.
  line.game.registers.SetValue(r, KeyName(ScreenOf(line).keyboard.last_key_down));
  // Pending window events, key events among them, are handled before the script goes on.
  ScreenOf(line).services.pump().Pump();
}

void Alignment(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string value = line.Value(1);
  static const std::pair<const char*, Label::Align> kAlignments[] = {
      {"left", Label::Align::Left},
      {"center", Label::Align::Center},
      {"right", Label::Align::Right}};
  for (const auto& [name, align] : kAlignments) {
    // Only the exact lower-case names match, and the alignment setting is stored only for one of
    // them.
    if (value != name) continue;
    screen.settings.alignment = value;
    screen.page().AlignText(align);
    return;
  }
  line.Note(value, " <--- alinhamento incorreto");
}

void CommandScript(Interpreter& line) {
  const std::string name = line.Value(1);
  if (name.empty()) return line.Note(" <--- n\xE3o especificou o script");
  // On an empty name or a missing .scp file, "scriptcmd=" keeps the previous command script.
  if (!line.host.ScriptExists(name, ".scp")) return line.Note(" <--- n\xE3o existe este script");
  ScreenOf(line).keyboard.command_script = name;
}

void DefineCommandScript(Interpreter& line) {
  const std::string name = line.Value(1);
  // Unlike "scriptcmd=", "defcom=" stores the name even when its file is missing and only notes
  // the problem.
  ScreenOf(line).keyboard.command_script = name;
  if (!line.host.ScriptExists(name, ".scp")) line.Note(" <- script n\xE3o existe");
}

}  // namespace

void RegisterHeldKeyCommand(CommandTable& table) {
  table.Add({"inkey"}, HeldKey);
}

void RegisterKeyboardCommands(CommandTable& table) {
  table.Add({"input", "inptreg=", "input=", "inptcmd="}, AnswerBox);
  table.Add({"inptdef="}, AnswerBoxStyle);
  RegisterHeldKeyCommand(table);
  table.Add({"align="}, Alignment);
  table.Add({"scriptcmd=", "scpcmd="}, CommandScript);
  table.Add({"defcom="}, DefineCommandScript);
  // Argument 1 of all three spellings is named as a command script.
  table.Name({"scriptcmd=", "scpcmd=", "defcom="}, 1, ArgumentKind::kCommandScript);
}

}  // namespace velora
