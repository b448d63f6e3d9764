#include "script/command_table.h"

namespace velora {

void CommandTable::Add(std::initializer_list<std::string_view> keywords, CommandHandler handler,
                       ArgumentMode arguments) {
  for (std::string_view word : keywords)
    handlers_.emplace(std::string(word), CommandRow{handler, arguments});
}

const CommandRow* CommandTable::Find(std::string_view word) const {
  const auto found = handlers_.find(std::string(word));
  return found == handlers_.end() ? nullptr : &found->second;
}

std::vector<std::string> CommandTable::Keywords() const {
  std::vector<std::string> words;
  for (const auto& [word, handler] : handlers_) words.push_back(word);
  return words;
}

}  // namespace velora
