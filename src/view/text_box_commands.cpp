// The text box commands: the scroll viewer ("memo"), its margins, bar and
// link settings, the text store, the click offset, the text box canvas's
// height, and the colours of the monitor's bars and the command panel.
#include "view/text_box_commands.h"

#include "platform/error.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"
#include "view/text_box_layout.h"
#include "view/text_markers.h"

namespace velora {
namespace {

// Empty or no number: the fallback.
int NumberOr(const std::string& value, int fallback) {
  // Whatever is read is clamped to the coordinate range.
  return ClampCoordinate(ReadIntOr(value, fallback));
}

// "$": the message line's lines, or in the monitor the text store's, each
// on a line of its own.
std::string ShownText(Screen& screen) {
  std::string text;
  // In the scene, the text store is overwritten with the message line's text as a side effect.
  // Each trimmed line ends with a section marker, which the layout reads as a line break.
  if (screen.display_mode == DisplayMode::kScene) {
    screen.settings.text_store = screen.controls.message_line->Text();
    for (const std::string& line : screen.controls.message_line->Lines())
      text += Trim(line) + " " + kSectionMarker + " ";
  } else if (screen.display_mode == DisplayMode::kMonitor) {
    // In the monitor, blank lines are dropped and the rest run on, joined by spaces with no
    // breaks. Any other mode yields empty text.
    for (const std::string& line : SplitLines(screen.settings.text_store))
      if (!Trim(line).empty()) text += line + " ";
  }
  return text;
}

void ScrollViewerText(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // The test reads the first argument before ResolveValues runs.
  const bool shown_text = line.args[1] == "$";
  line.ResolveValues(shown_text ? 2 : 1);
  const TextStyle& style = screen.settings.text_style;
  const Size area = screen.page().ViewerArea();
  TextBoxText text;
  text.text = Trim(shown_text ? ShownText(screen) : line.args[1]);
  // The place defaults to the page's viewer area, from 0,0.
  text.place = {NumberOr(line.args[2], 0), NumberOr(line.args[3], 0),
                NumberOr(line.args[4], area.width), NumberOr(line.args[5], area.height)};
  // A height of 0 lets the layout use 1.5 times the font size.
  text.line_height = NumberOr(line.args[6], 0);
  // The thumb defaults to the text colour and the track to the background colour.
  text.thumb_colour = OrDefault(line.args[7], style.text);
  text.track_colour = OrDefault(line.args[8], style.background);
  text.link_style = line.args[9];
  ScrollViewer* viewer = screen.page().Viewer();
  // On a page with no viewer, the command ends here after its values are resolved.
  if (!viewer) return;
  RenderTextBox(screen, *viewer, text);
  // A pending answer hint gives the answer box the keyboard.
  if (!screen.keyboard.answer_hint.empty()) screen.controls.answer_box->SetFocus();
}

void Margins(Interpreter& line) {
  TextBoxSettings& box = ScreenOf(line).settings.text_box;
  // Every call sets all four margins, and a missing one becomes 0.
  box.left_margin = NumberOr(line.Value(1), 0);
  box.right_margin = NumberOr(line.Value(2), 0);
  box.top_margin = NumberOr(line.Value(3), 0);
  box.fourth_margin = NumberOr(line.Value(4), 0);
}

// The text store's last line goes on with the text.
void AppendText(Interpreter& line) {
  // The text is added with no separator, so it continues the store's last line.
  ScreenOf(line).settings.text_store += line.Value(1);
}

void ReplaceText(Interpreter& line) {
  ScreenOf(line).settings.text_store = line.Value(1);
}

// One setting for the main window's viewer and the monitor's.
void ScrollBar(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string mode = line.Value(1), width = line.Value(2);
  for (ScrollViewer* viewer : {screen.scroll_viewer.get(), screen.monitor.viewer.get()}) {
    ViewerBarStyle& bar = viewer->bar;
    // "on" clears the mode so the bar is always shown. A mode not in the list leaves the mode as
    // it was.
    if (mode == "on") bar.mode.clear();
    if (mode == "off" || mode == "auto") bar.mode = mode;
    // An empty width keeps the current one, and an unreadable width becomes 10.
    if (!width.empty()) bar.width = NumberOr(width, 10);
  }
}

void ClickOffset(Interpreter& line) {
  const PointerState& pointer = ScreenOf(line).pointer.state;
  // These are the offsets from the last release over a viewer area, written to the registers that
  // arguments 1 and 2 name.
  line.game.registers.SetValue(line.Index(1), std::to_string(pointer.click_offset_x));
  line.game.registers.SetValue(line.Index(2), std::to_string(pointer.click_offset_y));
}

template <int TextBoxSettings::*kSetting, int kDefault>
void LinkSetting(Interpreter& line) {
  // An empty or unreadable value takes the default: 0 for spacing and offset, 1 for the underline
  // size.
  const int value = NumberOr(line.Value(1), kDefault);
  ScreenOf(line).settings.text_box.*kSetting = value;
  line.Note(value);
}

// The canvas's height, whatever was drawn below it; new rows take the
// background colour.
void CanvasHeight(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // Without a value, the height is the text box's height less 10.
  const int height = NumberOr(line.Value(1), screen.controls.text_box->Height() - 10);
  Bitmap& canvas = screen.backings.text_box;
  // Growing goes through the screen so the new rows are filled with the background colour.
  // Shrinking crops the canvas, and a negative height leaves it 0 high.
  if (height > canvas.Height()) return screen.GrowTextBoxCanvas(height);
  canvas.SetSize(canvas.Width(), std::max(height, 0));
}

void MonitorBarColour(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // Without a value, the text style's background colour is used. It is stored, and the monitor's
  // bars are given it at once.
  screen.settings.monitor_bar_colour =
      HexToColor(OrDefault(line.Value(1), screen.settings.text_style.background));
  screen.monitor.SetBarColour(screen.settings.monitor_bar_colour);
}

// A colour that cannot be read takes the configuration's.
Color ColourOrLine(Interpreter& line, int config_line) {
  // Without a value, the configuration line's text is used.
  const std::string colour = OrDefault(line.Value(1), ScreenOf(line).config.Line(config_line));
  line.Note(colour);
  try {
    return HexToColor(colour);
  } catch (const PlatformError&) {
    // HexToColor throws PlatformError on an unreadable colour, which falls back to the
    // configuration's parsed colour.
    return ScreenOf(line).config.Colour(config_line);
  }
}

void PanelBackground(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const Color colour = ColourOrLine(line, kCommandPanelColour);
  // The colour goes to the backing bitmap, the panel image's own picture and the area around it,
  // so all three match.
  screen.backings.panel.brush = colour;
  screen.controls.command_panel->Picture().brush = colour;
  screen.controls.command_panel_area->SetColor(colour);
}

void PanelText(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const Color colour = ColourOrLine(line, kTextColour);
  for (Control* control : std::initializer_list<Control*>{screen.controls.command_panel,
                                                          screen.controls.command_panel_area}) {
    FontSpec font = control->Font();
    font.color = colour;
    control->SetFont(font);
  }
}

}  // namespace

void RegisterTextBoxCommands(CommandTable& table) {
  table.Add({"memo", "memo="}, ScrollViewerText);
  table.Add({"margem", "margem="}, Margins);
  table.Add({"texto", "texto+", "text", "text+", "txt", "txt+"}, AppendText);
  table.Add({"texto=", "text=", "txt="}, ReplaceText);
  table.Add({"scrollbar", "scrollbar="}, ScrollBar);
  table.Add({"getxy"}, ClickOffset);
  table.Add({"entrelinha", "entrelinha="}, LinkSetting<&TextBoxSettings::line_spacing, 0>);
  table.Add({"poslink", "poslink="}, LinkSetting<&TextBoxSettings::link_underline_offset, 0>);
  table.Add({"szelink", "szelink="}, LinkSetting<&TextBoxSettings::link_underline_size, 1>);
  table.Add({"altura="}, CanvasHeight);
  table.Add({"borda4=", "border4="}, MonitorBarColour);
  table.Add({"fncfnd="}, PanelBackground);
  table.Add({"fnctxt="}, PanelText);
}

}  // namespace velora
