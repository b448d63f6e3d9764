#pragma once
// The command table: keywords and their synonyms, each row registered by the
// part of the player that owns the command. Keywords match exactly.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velora {

class Interpreter;
using CommandHandler = void (*)(Interpreter&);

// How a command's argument text becomes its arguments.
enum class ArgumentMode {
  Split,      // up to nine, separated by commas
  WholeText,  // the whole text is one argument
};

// The work of a few handlers that loops repeat, which the interpreter does
// itself when nobody reads the trace and the line's arguments are written
// plainly (no "#" reference, "$" only for the register): the same change to
// the registers and the same jump as the handler makes.
enum class QuickForm : uint8_t {
  kNone,
  kAdd,       // register argument 1 += argument 2 ("reg+")
  kSubtract,  // register argument 1 -= argument 2 ("reg-")
  kIncrement,
  kDecrement,
  kAssign,       // register argument 1 := argument 2 ("reg=")
  kJumpIfEqual,  // to label argument 3 when register argument 1 ...
  kJumpIfDiffer,
  kJumpIfGreater,
  kJumpIfLess,
  kJump,  // to label argument 1 ("goto")
};
// The handlers of the register and flow commands that have a quick form.
QuickForm QuickFormOf(CommandHandler handler);

// What an argument written plainly names, for tools that read a game's
// scripts without running them (the game checker).
enum class ArgumentKind : uint8_t {
  kNone,
  kLabel,          // a label of the same script; "&" starts jump parameters
  kScript,         // a plain script; "&" starts request parameters
  kScriptOrLabel,  // a plain script, or a label when it starts with ":"
  kRequest,        // a request: a script, plain or scrambled, or an alias
  kExit,           // a request an exit holds
  kMiniGame,       // a script the arcade runs
  kCommandScript,  // the typed commands' script: lines of command text, "|", request
  kPicture,        // a picture file, when the text names one
  kSound,          // a sound file; "off" stops
};

struct CommandRow {
  CommandHandler handler = nullptr;
  ArgumentMode arguments = ArgumentMode::Split;
  QuickForm quick = QuickForm::kNone;
  std::array<ArgumentKind, 9> kinds{};  // by argument, from argument 1
};

class CommandTable {
 public:
  // One row: every spelling runs the same handler. A spelling registered
  // twice keeps its first handler, as the first row of a table would win.
  void Add(std::initializer_list<std::string_view> keywords, CommandHandler handler,
           ArgumentMode arguments = ArgumentMode::Split);
  // Says that argument `position` (1 to 9) of these words' rows names `kind`.
  void Name(std::initializer_list<std::string_view> keywords, int position, ArgumentKind kind);
  // Null for a word no row has.
  const CommandRow* Find(std::string_view word) const;
  size_t Size() const { return handlers_.size(); }
  std::vector<std::string> Keywords() const;

 private:
  std::unordered_map<std::string, CommandRow> handlers_;
};

}  // namespace velora
