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
  std::vector<std::string> args;  // up to nine, before number references
  // The command word's handler, looked up on first run.
  mutable CommandHandler handler = nullptr;
  mutable bool handler_known = false;
};

ParsedLine ParseLine(const std::string& raw);

}  // namespace velora
