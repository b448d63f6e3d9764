#pragma once
// A script line as the interpreter sees it, split once per load.
#include <cstdint>
#include <string>
#include <vector>

#include "script/command_table.h"

namespace velora {

// A line of a row with a quick form whose arguments are all written plainly,
// worked out once: what the interpreter needs to do the row's work itself.
struct QuickLine {
  // kNone: the handler runs the line. The four adding forms are all kAdd.
  QuickForm form = QuickForm::kNone;
  // Argument 1 read as a register index; by name, found again whenever the
  // register names change (Registers::NamesSerial).
  mutable int32_t reg = 0;
  bool reg_by_name = false;
  std::string reg_name;  // trimmed, without its "$"
  mutable uint64_t reg_names = 0;
  int64_t amount = 0;  // what kAdd adds to the register
  std::string text;    // argument 2: what kAssign writes, what the tests compare with
  int32_t number = 0;  // `text` read as a whole number, 0 for none
  std::string label;
  // The label's line in the script whose labels were last searched, known
  // by that script's serial (ScriptLines::Serial).
  mutable uint64_t label_script = 0;
  mutable int label_line = -1;
};

struct ParsedLine {
  enum class Kind { Blank, Label, Comment, Text, Command };
  Kind kind = Kind::Blank;
  std::string text;      // trimmed; a marked line without its "|"
  std::string command;   // command word
  std::string arg_text;  // everything after the first space
  // Filled on the first run by the table that runs the line: its row, and
  // the arguments as the row takes them (before number references).
  mutable const CommandTable* resolved_by = nullptr;
  mutable const CommandRow* row = nullptr;
  mutable std::vector<std::string> args;
  mutable QuickLine quick;
};

ParsedLine ParseLine(const std::string& raw);
// Up to nine arguments of an argument text, as a row of `mode` takes them.
std::vector<std::string> SplitArguments(std::string_view arg_text, ArgumentMode mode);
// The quick line of a row with quick form `form` and these arguments as
// written; kNone when an argument refers to a register ("#" or "$").
QuickLine PrepareQuickLine(QuickForm form, const std::vector<std::string>& args);

}  // namespace velora
