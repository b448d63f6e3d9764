/*
 * Turns keys into game requests and manages the answer box. Attach hooks the command line, the
 * answer box and the window. The window handlers track held keys and forward them to the viewer
 * when a viewer mode is set. On the command line, key-up maps function keys and arrows to actions,
 * and Enter normalises the typed text and looks it up among the "command|request" lines of the
 * command script; CommandIndex keeps the parsed index until a different set of lines arrives.
 * Typed text that matches no line gets suggestions. OpenAnswerBox fills the box from a register,
 * AnswerBoxPress counts Enters, and StoreAnswer writes the typed lines back to the register joined
 * with section markers.
 */
#include "view/keyboard.h"

#include "platform/audio.h"
#include "platform/services.h"
#include "script/text.h"
#include "view/screen.h"
#include "view/text_markers.h"
#include "world/exits.h"

namespace velora {

// Each letter byte below is raised by 0x20 (0xE9 becomes 0xC9), except that 0xF7 is left alone.
// The three marked bytes are raised by 0x10, and 0xFF becomes 0x9F.
std::string UpperCase1252(std::string text) {
  for (char& c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
      c = static_cast<char>(b - 0x20);
    else if (b == 0x9A || b == 0x9C || b == 0x9E)  // š œ ž
      c = static_cast<char>(b - 0x10);
    else if (b == 0xFF)  // ÿ
      c = '\x9F';
  }
  return text;
}

// Text is trimmed, then only a to z and the listed bytes are raised by 0x20. Each test uses the
// original byte `b`, so no byte is changed twice.
std::string NormaliseCommand(const std::string& typed) {
  // ç á é í ó ú ã õ â ê ô à ü ñ; the other accented letters stay as typed.
  static constexpr unsigned char kAccented[] = {0xE7, 0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xE3,
                                                0xF5, 0xE2, 0xEA, 0xF4, 0xE0, 0xFC, 0xF1};
  std::string command = Trim(typed);
  for (char& c : command) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') c = static_cast<char>(b - 0x20);
    for (unsigned char accented : kAccented)
      if (b == accented) c = static_cast<char>(b - 0x20);
  }
  return command;
}

// 0 gives an empty name. Function keys are named by their offset from F1, so kF1 + 4 gives "F5",
// which relies on F1 to F12 being consecutive codes. Any other code becomes a one-character
// string.
std::string KeyName(int key) {
  static const std::pair<int, const char*> kNames[] = {
      {vk::kBack, "Back"},    {vk::kTab, "Tab"},     {vk::kEnter, "Enter"},   {vk::kShift, "Shift"},
      {vk::kControl, "Ctrl"}, {vk::kAlt, "Alt"},     {vk::kCaps, "Caps"},     {vk::kEscape, "Esc"},
      {vk::kSpace, "Space"},  {vk::kPageUp, "PgUp"}, {vk::kPageDown, "PgDw"}, {vk::kEnd, "End"},
      {vk::kHome, "Home"},    {vk::kLeft, "Left"},   {vk::kUp, "Up"},         {vk::kRight, "Right"},
      {vk::kDown, "Down"},    {vk::kInsert, "Ins"},  {vk::kDelete, "Del"}};
  if (key == 0) return "";
  for (const auto& [code, name] : kNames)
    if (key == code) return name;
  if (key >= vk::kF1 && key <= vk::kF12) return "F" + std::to_string(key - vk::kF1 + 1);
  return std::string(1, static_cast<char>(key));
}

const std::string* CommandIndex::Find(const ScriptLines& lines, const std::string& command) {
  // Copies of unchanged lines share them, so the same lines mean the same file.
  if (&lines.Lines() != &indexed_.Lines()) {
    indexed_ = lines;
    requests_.clear();
    for (const std::string& line : lines.Lines()) {
      const size_t bar = line.find('|');
      if (bar != std::string::npos)
        requests_.emplace(Trim(std::string_view(line).substr(0, bar)), Trim(line.substr(bar + 1)));
    }
  }
  const auto found = requests_.find(command);
  // The pointer points into `requests_` and holds until the index is rebuilt.
  return found == requests_.end() ? nullptr : &found->second;
}

void Keyboard::Attach() {
  EditLine& line = *screen_.controls.command_line;
  line.on_key_down = [this](const KeyEvent&) { screen_.PlayClickSound("clk3.wav"); };
  // Returning false for "\r" keeps the Enter out of the line.
  line.on_key_press = [](KeyEvent& key) { return key.text != "\r"; };  // no beep
  line.on_key_up = [this](const KeyEvent& key) { CommandLineKeyUp(key); };
  screen_.controls.answer_box->on_key_press = [this](KeyEvent& key) { return AnswerBoxPress(key); };
  screen_.window.on_any_key_down = [this](const KeyEvent& key) { WindowKeyDown(key); };
  // Releasing any key clears `last_key_down`, whichever key was last pressed, and removes only the
  // released key from `held_`.
  screen_.window.on_any_key_up = [this](const KeyEvent& key) {
    last_key_down = 0;
    held_.erase(key.key);
    if (!screen_.viewer.Mode().empty()) screen_.viewer.KeyUp();
  };
}

void Keyboard::WindowKeyDown(const KeyEvent& key) {
  last_key_down = key.key;
  held_.insert(key.key);
  if (key.key != 0) screen_.pointer.state.held_key = KeyName(key.key);
  if (!screen_.viewer.Mode().empty()) screen_.viewer.KeyDown(key.key);
  // F12 calls the console hook when one is set.
  if (key.key == vk::kF12 && on_console_key) on_console_key();
}

void Keyboard::CommandLineKeyUp(const KeyEvent& key) {
  const ConfigTable& c = screen_.config;
  EditLine& line = *screen_.controls.command_line;
  int code = key.key;
  const std::pair<int, int> kTyping[] = {
      {vk::kF1, kF1Text}, {vk::kF1 + 1, kF2Text}, {vk::kF1 + 3, kF4Text}};
  // F1, F2 and F4 put their configured text in the line and then act as Enter, so that text is
  // submitted at once.
  for (const auto& [f_key, config_line] : kTyping) {
    if (code != f_key) continue;
    line.SetText(c.Line(config_line));
    code = vk::kEnter;
  }
  // F3 only recalls the last command into the line; it does not submit it.
  if (code == vk::kF1 + 2) {
    if (!last_command.empty()) line.SetText(last_command);
    return;
  }
  const std::pair<int, int> kExits[] = {
      {vk::kUp, 0}, {vk::kDown, 1}, {vk::kRight, 2}, {vk::kLeft, 3}};
  // With a viewer set the window's keys turn it instead.
  for (const auto& [arrow, slot] : kExits) {
    // Slots 0 to 3 are up, down, right and left. An arrow with no exit set clears the line and
    // runs nothing.
    if (code != arrow || !screen_.viewer.Mode().empty()) continue;
    line.SetText("");
    const std::string exit = screen_.game.exits[slot];
    if (!exit.empty()) screen_.player.RunRequest(exit, -1);
    return;
  }
  if (code != vk::kEnter) return;
  const std::string typed = line.Text();
  if (typed.empty())
    EmptyEnter();
  else
    Submit(typed);
}

ScriptLines Keyboard::CommandScript() {
  // The scrambled flag "x" picks ".scx" over ".scp". Fetch-before-use also drops the cached copy,
  // so Load reads the file again.
  const bool scrambled = screen_.config.Line(kScrambled) == "x";
  const std::string file = command_script + (scrambled ? ".scx" : ".scp");
  if (screen_.config.IsOn(kFetchBeforeUse)) {
    screen_.files.FetchBeforeUse(file);
    scripts_.Forget(screen_.game.game_folder, file);
  }
  return scripts_.Load(screen_.game.game_folder, file, scrambled);
}

void Keyboard::ClearTextPageUnlessScrolling() {
  if (screen_.pages.text.effect != "scrollup") screen_.pages.text.Clear();
}

std::optional<std::string> Keyboard::LookUpCommand(const std::string& typed) {
  ScriptLines lines;
  const std::string* found = LookUp(typed, lines);
  // Like Submit, this also records `last_command` and the two words.
  return found ? std::optional(*found) : std::nullopt;
}

const std::string* Keyboard::LookUp(const std::string& typed, ScriptLines& lines) {
  // "take red key" gives the command "TAKE RED KEY", first word "TAKE" and second word "RED". F3
  // later recalls this upper-cased form.
  const std::string command = NormaliseCommand(typed);
  last_command = command;
  const size_t space = command.find(' ');
  first_word = command.substr(0, space);
  second_word.clear();
  if (space != std::string::npos) {
    const size_t end = command.find(' ', space + 1);
    second_word = command.substr(space + 1, end == std::string::npos ? end : end - space - 1);
  }
  lines = CommandScript();
  // The match is on the whole normalised command. Index keys are compared as written, so a key
  // with any lower-case a to z never matches.
  return index_.Find(lines, command);
}

void Keyboard::Submit(const std::string& typed) {
  // A missing script throws: the line keeps its text and the error is reported.
  ScriptLines lines;
  const std::string* found = LookUp(typed, lines);
  const std::string request = found ? *found : "";
  // The line is cleared and the page told about the command before the request or the
  // unknown-command handling runs.
  screen_.controls.command_line->SetText("");
  Page& page = screen_.page();
  page.CommandEntered();
  if (found) return screen_.player.RunRequest(request, -1);
  page.UnknownCommand(Suggestions(lines));
}

// An empty Enter runs the current location again; with no location set it only notifies the page.
void Keyboard::EmptyEnter() {
  screen_.page().CommandEntered();
  if (!screen_.game.current_location.empty())
    screen_.player.RunRequest(screen_.game.current_location, -1);
}

// Commands starting with "/" are never suggested. The match is by substring, so "TAKE" also
// matches "RETAKE". With a second word, both words must appear. An empty first word gives no
// suggestions, and the list stops at kMaxSuggestions.
std::vector<std::string> Keyboard::Suggestions(const ScriptLines& lines) const {
  std::vector<std::string> suggestions;
  for (const std::string& line : lines.Lines()) {
    const size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    const std::string text = Trim(std::string_view(line).substr(0, bar));
    if (text.empty() || text[0] == '/') continue;
    const bool first = !first_word.empty() && Contains(text, first_word);
    if (second_word.empty() ? first : first && Contains(text, second_word))
      suggestions.push_back(text);
    if (suggestions.size() == kMaxSuggestions) break;
  }
  return suggestions;
}

void Keyboard::OpenAnswerBox(int answer_register, int left, int top, int width, int height,
                             const std::string& request) {
  Memo& box = *screen_.controls.answer_box;
  // Detaching first hides the box and moves it back to the "Default" page if it was placed in a
  // viewer.
  DetachAnswerBox();
  this->answer_register = answer_register;
  const std::string& value = screen_.game.registers.Value(answer_register);
  if (answer_lines > 0) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each piece between section markers becomes one trimmed line. Empty pieces between markers
    // are kept, but an empty piece after the last marker is dropped.
    for (size_t mark = value.find(kSectionMarker); mark != std::string::npos;
         mark = value.find(kSectionMarker, start)) {
      lines.push_back(Trim(std::string_view(value).substr(start, mark - start)));
      start = mark + 1;
    }
    if (start < value.size()) lines.push_back(Trim(std::string_view(value).substr(start)));
    box.SetLines(lines);
  } else {
    box.SetText(value);
  }
  Memo& shown = *screen_.page().AnswerBox();
  screen_.monitor.answer_box->SetText(box.Text());
  box.SetBounds(left, top, width, height);
  after_answer = request;
  // When the page has its own box, that box is zoomed by the monitor scale and shown. The
  // controls' box only gets the game-size bounds and is not made visible.
  if (&shown != &box) {
    // A page with a box of its own (the monitor's) shows the game enlarged.
    const double f = screen_.settings.monitor_scale;
    shown.SetBounds(ZoomCoordinate(left, f), ZoomCoordinate(top, f), ZoomCoordinate(width, f),
                    ZoomCoordinate(height, f));
    shown.SetVisible(true);
    shown.SetFocus();
    return;
  }
  box.BringToFront();
  box.SetVisible(true);
  screen_.services.pump().Pump();
  box.SetFocus();
}

void Keyboard::CloseAnswerBox() {
  screen_.page().AnswerBox()->SetVisible(false);
  answer_hint.clear();
  answer_line_top = 0;
}

void Keyboard::DetachAnswerBox() {
  CloseAnswerBox();
  if (!in_viewer_) return;
  screen_.controls.answer_box->SetParent(screen_.controls.window_area->Page("Default"));
  in_viewer_ = false;
}

void Keyboard::PlaceAnswerBoxIn(Control& viewer_box, Rect place, int line_top) {
  Memo& box = *screen_.controls.answer_box;
  box.SetParent(&viewer_box);
  in_viewer_ = true;
  box.SetBounds(place.left, place.top, place.width, place.height);
  // The hint "*" is what lets FollowScroll move the box; CloseAnswerBox clears it.
  answer_hint = "*";
  answer_line_top = line_top;
  box.SetVisible(true);
}

void Keyboard::FollowScroll(int offset) {
  Memo& box = *screen_.controls.answer_box;
  if (!box.Visible() || answer_hint.empty()) return;
  // The new top is line top + input offset - scroll, summed in 64 bits and then clamped. For
  // example, 300 + 5 - 120 = 185.
  box.SetPosition(box.Left(), ClampCoordinate(int64_t{answer_line_top} +
                                              screen_.settings.input_y_offset - offset));
}

// Returning true lets the key into the box; returning false swallows it. A "\n" is turned into
// "\r" and also forces the answer to finish.
bool Keyboard::AnswerBoxPress(KeyEvent& key) {
  if (upper_case_answers) key.text = UpperCase1252(key.text);
  if (key.text == "\n") {
    finish_now = true;
    key.text = "\r";
  }
  if (key.text != "\r") return true;
  // In multi-line mode each Enter counts down `enters_to_come`. With 3, the first two Enters add
  // lines and the third stores the answer.
  if (answer_lines > 0 && --enters_to_come > 0 && !finish_now) return true;  // a new line
  StoreAnswer();
  CloseAnswerBox();
  finish_now = false;
  if (!after_answer.empty()) screen_.player.RunRequest(after_answer, -1);
  return false;
}

void Keyboard::StoreAnswer() {
  // The answer is read from the page's box, which may be the monitor's rather than the controls'
  // box.
  Memo& box = *screen_.page().AnswerBox();
  if (answer_lines == 0) return screen_.game.registers.SetValue(answer_register, box.Text());
  box.SetWordWrap(false);  // so that the lines are the typed lines
  const std::vector<std::string> lines = box.Lines();
  if (lines.size() < 2) return screen_.game.registers.SetValue(answer_register, box.Text());
  std::string answer = lines[0];
  // Lines "one" and "two" are stored as "one", a space, the section marker, then "two". Fewer than
  // two lines are stored as the plain text.
  for (size_t i = 1; i < lines.size(); ++i) answer += std::string(" ") + kSectionMarker + lines[i];
  screen_.game.registers.SetValue(answer_register, answer);
}

}  // namespace velora
