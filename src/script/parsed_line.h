#pragma once
// A script line as the interpreter sees it, split once per load.
#include <string>
#include <vector>

#include "script/command_table.h"

namespace velora {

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
};

ParsedLine ParseLine(const std::string& raw);
// Up to nine arguments of an argument text, as a row of `mode` takes them.
std::vector<std::string> SplitArguments(std::string_view arg_text, ArgumentMode mode);

}  // namespace velora
