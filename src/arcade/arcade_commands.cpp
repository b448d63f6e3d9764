// The arcade's own command table, and the commands that run its script,
// frames, buffers, areas, answer box and window. "tessel" starts it from a
// main script.
#include "arcade/arcade_commands.h"

#include <utility>

#include "platform/message_pump.h"
#include "platform/pointer_position.h"
#include "platform/services.h"
#include "script/arguments.h"
#include "script/command_table.h"
#include "script/flow_commands.h"
#include "script/register_commands.h"
#include "script/text.h"
#include "view/canvas_commands.h"
#include "view/keyboard.h"
#include "view/pointer.h"
#include "view/text_style.h"

namespace velora {
namespace {

// Arguments 2 to 5 are the placement; argument 1 is the script name or "off".
ArcadePlacement PlacementArgs(Interpreter& line) {
  return {line.Value(2), line.Value(3), line.Value(4), line.Value(5)};
}

// ---- starting and placing

void StartArcade(Interpreter& line) {
  ArcadeWindow& arcade = ArcadeOf(line);
  const std::string script = line.Value(1);
  line.Note(script);
  // "off" stops the arcade instead of starting one.
  if (script == "off") return arcade.Stop();
  // A missing script gets only a note; Start is still called with its name.
  if (!arcade.ScriptExists(script, ".scp")) line.Note(" <- script n\xE3o existe");
  // The mini-game's lines follow in the trace as they run.
  line.EmitTrace();
  // The pending trace line is emitted and cleared before Start, so the mini-game's lines come
  // after it.
  line.trace_line.clear();
  arcade.Start(script, PlacementArgs(line));
}

void PlaceArcade(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  if (line.Value(1) == "off") return arcade.Stop();
  arcade.Place(PlacementArgs(line));
  arcade.TakeMainColours();
}

// ---- control flow of the arcade's own

void SwitchScript(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  std::string name = line.Value(1);
  if (name.find('&') != std::string::npos)
    name = TakeRequestParameters(name, line.script.request_params);
  line.Note(name);
  // When the script is missing, the current script and its line index are left as they were.
  if (!arcade.ScriptExists(name, ".scp")) return line.Note(" <- script n\xE3o existe");
  arcade.LoadPlainScript(name);
  line.script.name = name;
  // The loop's step lands on line 1: a switched-to script starts at its second line.
  line.script.line_index = 0;
}

void SkipNextLine(Interpreter& line) {
  // The run loop's own step adds another one, so the line after this one is skipped.
  ++line.script.line_index;
}

// "recall" is accepted and does nothing here.
void IgnoreRecall(Interpreter&) {}

void IfArcadeMode(Interpreter& line) {
  // The mode defaults to "1". The jump goes to the label in argument 2 when that number equals the
  // running arcade's mode.
  const std::string mode = OrDefault(line.Value(1), "1");
  line.Note(mode, ",");
  line.JumpIf(StrToInt(mode) == RunningArcade(line).mode, line.args[2]);
}

void SetArcadeMode(Interpreter& line) {
  RunningArcade(line).SetMode(NumberArg(line, 1, 1, 1));
}

// ---- frames and buffers

// A rectangle of the buffers: the whole window unless given, enlarged.
Rect BufferRect(Interpreter& line, int first) {
  const ArcadeWindow& arcade = RunningArcade(line);
  // With no arguments the rectangle is 0, 0 and the arcade's width and height. Each value passes
  // through Zoomed.
  return {arcade.Zoomed(NumberArg(line, first, 0, 0)),
          arcade.Zoomed(NumberArg(line, first + 1, 0, 0)),
          arcade.Zoomed(NumberArg(line, first + 2, arcade.size.width, arcade.size.width)),
          arcade.Zoomed(NumberArg(line, first + 3, arcade.size.height, arcade.size.height))};
}

bool HasRect(const Interpreter& line) {
  // Any first argument counts as a rectangle; the other three take their defaults.
  return !line.args[1].empty();
}

void Refresh(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  // Every refresh counts as a frame, whole or partial, but only a whole one pumps messages
  // afterwards.
  ++arcade.frame_count;
  if (HasRect(line)) return arcade.PresentPart(BufferRect(line, 1));
  arcade.Present();
  arcade.GetScreen().services.pump().Pump();
}

void FrameRate(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  if (line.Value(1) == "off") return arcade.StopFrameCount();
  arcade.CountFrames(line.Index(1));
}

// A rectangle copied as it lies, from one bitmap to the same place of another.
void CopyPart(const Bitmap& from, Bitmap& to, const Rect& part) {
  to.DrawPart(from, part, part.TopLeft());
}

void CopyScreenImage(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const Bitmap& shown = arcade.screen_image.Picture();
  if (!HasRect(line)) return arcade.screen_buffer.Draw(shown, {0, 0});
  // Unlike BufferRect, these numbers are not zoomed and each one defaults to 0.
  CopyPart(shown, arcade.screen_buffer,
           {NumberArg(line, 1, 0, 0), NumberArg(line, 2, 0, 0), NumberArg(line, 3, 0, 0),
            NumberArg(line, 4, 0, 0)});
}

// The pixels alone change hands: each canvas keeps its brush and pen.
void CopyPixels(const Bitmap& from, Bitmap& to) {
  // The destination's brush and pen are saved before the draw and put back after it.
  const Color brush = to.brush;
  const Bitmap::Pen pen = to.pen;
  to.Draw(from, {0, 0});
  to.brush = brush;
  to.pen = pen;
}

template <bool kToBack>
void CopyBuffer(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  // With kToBack true the screen buffer goes to the back buffer; with it false the copy runs the
  // other way.
  Bitmap& from = kToBack ? arcade.screen_buffer : arcade.back_buffer;
  Bitmap& to = kToBack ? arcade.back_buffer : arcade.screen_buffer;
  if (!HasRect(line)) return CopyPixels(from, to);
  CopyPart(from, to, BufferRect(line, 1));
}

void SwapBuffers(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  Bitmap& screen = arcade.screen_buffer;
  Bitmap& back = arcade.back_buffer;
  if (!HasRect(line)) {
    // The screen's pixels are kept in a local copy first, because CopyPixels overwrites the screen
    // before the back buffer gets them.
    Bitmap kept = screen;
    CopyPixels(back, screen);
    CopyPixels(kept, back);
    return;
  }
  const Rect part = BufferRect(line, 1);
  Bitmap& staging = arcade.staging;
  // Staging takes the screen buffer's size, so the part lands at the same place in all three
  // bitmaps.
  staging.SetSize(screen.Width(), screen.Height());
  CopyPart(screen, staging, part);
  CopyPart(back, screen, part);
  CopyPart(staging, back, part);
}

// ---- areas, pointer, keys, answers

void LastAreaPress(Interpreter& line) {
  const ArcadeWindow& arcade = RunningArcade(line);
  const int32_t r = line.Index(1);
  // A register that is out of range or negative gets a note and is left unset.
  if (!line.game.registers.InRange(r) || r < 0) return line.Note(" <--- registrador fora de faixa");
  // The command name picks the axis: "getmouse.x" gives x, and "getmouse.y" gives y.
  const bool x = line.command == "getmouse.x";
  line.game.registers.SetNumber(
      r, x ? arcade.mouse.last_area_press.x : arcade.mouse.last_area_press.y);
}

// The pointer from the main window's corner, within the arcade's size.
void PointerPlace(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  Registers& registers = line.game.registers;
  const int32_t rx = line.Index(1), ry = line.Index(2);
  // Both registers get -1 first, so a pointer outside the arcade's size leaves -1 in each.
  registers.SetValue(rx, "-1");
  registers.SetValue(ry, "-1");
  Screen& screen = arcade.GetScreen();
  const PointerAt at = screen.services.pointer.In(screen.window);
  // For example, with an arcade 320 wide, a pointer at x 320 is already outside.
  if (at.x < 0 || at.x >= arcade.size.width || at.y < 0 || at.y >= arcade.size.height) return;
  registers.SetNumber(rx, at.x);
  registers.SetNumber(ry, at.y);
}

void AnswerBox(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  if (line.Value(1) == "off") return arcade.HideAnswerBox();
  // The box defaults to 0, 0, 100, 30; argument 6 is handed on as text.
  arcade.OpenAnswerBox(line.Index(1),
                       {ReadIntOr(line.Value(2), 0), ReadIntOr(line.Value(3), 0),
                        ReadIntOr(line.Value(4), 100), ReadIntOr(line.Value(5), 30)},
                       line.Value(6));
}

void AnswerBoxStyle(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const TextStyle& style = arcade.GetScreen().settings.text_style;
  // The size defaults to the main text style's size, which is also used when the argument is not a
  // number.
  const int size = ReadIntOr(OrDefault(line.Value(4), std::to_string(style.size)), style.size);
  // The face defaults to "Courier New" and the styles to "biu". The text colour and the background
  // come from the main text style.
  arcade.answer_box.SetFont(MakeFont(OrDefault(line.Value(1), "Courier New"), size,
                                     HexToColor(OrDefault(line.Value(3), style.text)),
                                     ParseStyleString(OrDefault(line.Value(6), "biu"))));
  arcade.answer_box.SetColor(HexToColor(OrDefault(line.Value(2), style.background)));
  const std::string upper = line.Value(7);
  // Upper case is on only for "up", "on" or "UP".
  arcade.answer.upper_case = upper == "up" || upper == "on" || upper == "UP";
}

}  // namespace

void RegisterArcadeStartCommand(CommandTable& table) {
  table.Add({"tessel", "tessel="}, StartArcade);
  // Argument 1 of "tessel" is named as a mini-game.
  table.Name({"tessel", "tessel="}, 1, ArgumentKind::kMiniGame);
}

const CommandTable& ArcadeCommands() {
  // Built once, on the first call, and shared by every call after it.
  static const CommandTable table = [] {
    CommandTable t;
    RegisterArcadeFlowCommands(t);
    RegisterArcadeRegisterCommands(t);
    RegisterSharedCanvasCommands(t);
    RegisterJumpParameterCommand(t);
    RegisterHeldKeyCommand(t);
    RegisterArcadeDrawingCommands(t);
    RegisterArcadePieceCommands(t);
    // The arcade's own commands are added after the shared ones. "script" names argument 1 as a
    // script and "ifmodo=" names argument 2 as a label.
    t.Add({"script"}, SwitchScript);
    t.Name({"script"}, 1, ArgumentKind::kScript);
    t.Add({"break", "breakpoint"}, SkipNextLine);
    t.Add({"recall"}, IgnoreRecall);
    t.Add({"ifmodo=", "ifmodelo="}, IfArcadeMode);
    t.Name({"ifmodo=", "ifmodelo="}, 2, ArgumentKind::kLabel);
    t.Add({"modo=", "setmode=", "setmode", "mode="}, SetArcadeMode);
    t.Add({"refresh"}, Refresh);
    t.Add({"framerate", "framerate="}, FrameRate);
    t.Add({"copytel", "copytela", "copyscreen"}, CopyScreenImage);
    t.Add({"copybuffer", "buftobak"}, CopyBuffer<true>);
    t.Add({"baktobuf", "copybakbuf"}, CopyBuffer<false>);
    t.Add({"swapbuf"}, SwapBuffers);
    t.Add({"getmouse"}, PointerPlace);
    t.Add({"getmouse.x", "getmouse.y"}, LastAreaPress);
    t.Add({"input", "input=", "inptreg="}, AnswerBox);
    t.Add({"inptdef="}, AnswerBoxStyle);
    t.Add({"settessel", "settessel="}, PlaceArcade);
    return t;
  }();
  return table;
}

}  // namespace velora
