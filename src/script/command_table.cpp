/*
 * Keeps a map from each command spelling to its row. A row holds the handler, the argument mode,
 * the quick form worked out once when the row is added, and the argument kinds that Name fills in
 * afterwards. Name therefore only reaches words that Add has already registered.
 */
#include "script/command_table.h"

#include "script/flow_commands.h"
#include "script/register_commands.h"

namespace velora {

// Register commands are asked first; only a handler they give kNone for is asked of the flow
// commands.
QuickForm QuickFormOf(CommandHandler handler) {
  const QuickForm form = RegisterCommandQuickForm(handler);
  return form != QuickForm::kNone ? form : FlowCommandQuickForm(handler);
}

void CommandTable::Add(std::initializer_list<std::string_view> keywords, CommandHandler handler,
                       ArgumentMode arguments) {
  for (std::string_view word : keywords)
    handlers_.emplace(std::string(word), CommandRow{handler, arguments, QuickFormOf(handler)});
}

void CommandTable::Name(std::initializer_list<std::string_view> keywords, int position,
                        ArgumentKind kind) {
  for (std::string_view word : keywords) {
    const auto found = handlers_.find(std::string(word));
    // A word with no row is skipped silently; at() throws std::out_of_range for a position outside
    // 1 to 9.
    if (found != handlers_.end()) found->second.kinds.at(position - 1) = kind;
  }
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
