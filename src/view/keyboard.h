#pragma once
// The keyboard: typed commands in the command line, looked up in the
// game's command script; the answer box that reads a value into a
// register; and the keys the window sees before its controls.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"
#include "platform/geometry.h"
#include "script/script_cache.h"

namespace velora {

class CommandTable;
class Screen;

// A typed command as the command script spells it: trimmed, a to z and
// the Portuguese accented letters in upper case (Windows-1252).
std::string NormaliseCommand(const std::string& typed);
// Every Windows-1252 letter in upper case, accented ones too.
std::string UpperCase1252(std::string text);
// The name "inkey" and "stop" give a key; empty for no key.
std::string KeyName(int key);

// The command script's lines, looked up by command text. The first line
// with a text wins; a line without "|" has none.
class CommandIndex {
 public:
  // Null when no line has the command.
  const std::string* Find(const ScriptLines& lines, const std::string& command);

 private:
  ScriptLines indexed_;  // holds the lines the index was built from
  std::unordered_map<std::string, std::string> requests_;
};

class Keyboard {
 public:
  explicit Keyboard(Screen& screen) : screen_(screen) {}
  // Hands the command line's, the answer box's and the window's keys here.
  void Attach();

  // The command line: a typed command, an empty Enter, F-keys and arrows.
  void CommandLineKeyUp(const KeyEvent& key);
  // The answer box ("input" and its spellings); `request` runs once the
  // answer is stored.
  void OpenAnswerBox(int answer_register, int left, int top, int width, int height,
                     const std::string& request);
  // The answer is stored or "off": hidden, its mark and line cleared.
  void CloseAnswerBox();
  // A script's start: closed, and back on the game page from a viewer.
  void DetachAnswerBox();
  // The scroll viewer's answer box: inside `viewer_box` at `place`, marked
  // as following the text from its line `line_top` as the text scrolls.
  void PlaceAnswerBoxIn(Control& viewer_box, Rect place, int line_top);
  // The scroll viewer's text moved up by `offset`: a marked box follows.
  void FollowScroll(int offset);
  bool AnswerBoxPress(KeyEvent& key);
  // A typed command normalised, kept as the last one and split into its
  // words, then looked up in the command script: its request, or nothing.
  std::optional<std::string> LookUpCommand(const std::string& typed);

  std::string command_script;  // its name, without extension
  std::string last_command, first_word, second_word;
  int last_key_down = 0;  // its virtual key code; 0 once any key is let go
  // F12 in the main window: the player's trace console, when it has one.
  std::function<void()> on_console_key;
  // Whether a key is down now, as the window's key events tell.
  bool Held(int key) const { return held_.contains(key); }
  int answer_register = 0;
  std::string after_answer;
  bool upper_case_answers = false;
  int answer_lines = 1;  // 0: a one-line answer; N: finished by the N-th Enter
  int enters_to_come = 0;
  bool finish_now = false;  // Ctrl+Enter
  // Set while the answer box sits in a scroll viewer: its mark ("*") and
  // the top of its line in the viewer's text.
  std::string answer_hint;
  int answer_line_top = 0;

  static constexpr int kMaxSuggestions = 12;
  // The text page is cleared for the next answer unless scrolled back.
  void ClearTextPageUnlessScrolling();

 private:
  void Submit(const std::string& typed);
  // The request of `typed` in the command script's `lines`, read here.
  const std::string* LookUp(const std::string& typed, ScriptLines& lines);
  void EmptyEnter();
  // The command script's lines, read again only when its file changed.
  ScriptLines CommandScript();
  std::vector<std::string> Suggestions(const ScriptLines& lines) const;
  void StoreAnswer();
  void WindowKeyDown(const KeyEvent& key);

  Screen& screen_;
  ScriptCache scripts_;
  CommandIndex index_;
  bool in_viewer_ = false;  // the answer box is a scroll viewer's child
  std::set<int> held_;
};

// "input", "inptdef=", "inkey", "align=", "scriptcmd=", "defcom=".
void RegisterKeyboardCommands(CommandTable& table);
// "inkey", which the arcade shares.
void RegisterHeldKeyCommand(CommandTable& table);

}  // namespace velora
