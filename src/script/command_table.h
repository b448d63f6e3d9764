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

class CommandTable {
 public:
  // One row: every spelling runs the same handler. A spelling registered
  // twice keeps its first handler, as the first row of a table would win.
  void Add(std::initializer_list<std::string_view> keywords, CommandHandler handler);
  CommandHandler Find(std::string_view word) const;
  size_t Size() const { return handlers_.size(); }
  std::vector<std::string> Keywords() const;

 private:
  std::unordered_map<std::string, CommandHandler> handlers_;
};

}  // namespace velora
