#pragma once
// The command table: keywords and their synonyms, each row registered by the
// part of the player that owns the command. Keywords match exactly.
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

struct CommandRow {
  CommandHandler handler = nullptr;
  ArgumentMode arguments = ArgumentMode::Split;
};

class CommandTable {
 public:
  // One row: every spelling runs the same handler. A spelling registered
  // twice keeps its first handler, as the first row of a table would win.
  void Add(std::initializer_list<std::string_view> keywords, CommandHandler handler,
           ArgumentMode arguments = ArgumentMode::Split);
  // Null for a word no row has.
  const CommandRow* Find(std::string_view word) const;
  size_t Size() const { return handlers_.size(); }
  std::vector<std::string> Keywords() const;

 private:
  std::unordered_map<std::string, CommandRow> handlers_;
};

}  // namespace velora
