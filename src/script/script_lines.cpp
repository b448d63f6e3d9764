#include "script/script_lines.h"

#include "script/text.h"

namespace velora {

void ScriptLines::Replace(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  labels_valid_ = false;
  parsed_.clear();
  is_parsed_.assign(lines_.size(), false);
}

const ParsedLine& ScriptLines::Parsed(size_t i) const {
  if (parsed_.size() != lines_.size()) parsed_.resize(lines_.size());
  if (!is_parsed_[i]) {
    parsed_[i] = ParseLine(lines_[i]);
    is_parsed_[i] = true;
  }
  return parsed_[i];
}

int ScriptLines::FindLabel(std::string_view name) const {
  if (!labels_valid_) {
    labels_.clear();
    for (int i = static_cast<int>(lines_.size()) - 1; i >= 0; --i) {
      const std::string_view line = TrimView(lines_[i]);
      if (!line.empty() && line[0] == ':') labels_[std::string(line.substr(1))] = i;
    }
    labels_valid_ = true;
  }
  const auto found = labels_.find(std::string(name));
  return found == labels_.end() ? -1 : found->second;
}

std::string ScriptLines::ListLabels() const {
  std::string list;
  for (const auto& raw : lines_) {
    const std::string_view line = TrimView(raw);
    if (!line.empty() && line[0] == ':' && !Contains(line, " ")) {
      list += line;
      list += ' ';
    }
  }
  return list.empty() ? "Este script n\xE3o tem labels!" : list;
}

std::string ScriptLines::LabelReferences(std::string_view label_line) const {
  std::string_view name = TrimView(label_line);
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  std::vector<size_t> matches;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (Contains(lines_[i], name)) matches.push_back(i);
  if (matches.empty()) return "N\xE3o encontrei refer\xEAncia a este label!";
  if (matches.size() == 1) return "Refer\xEAncia na linha: " + std::to_string(matches[0]) + " ";
  std::string text = std::to_string(matches.size()) + "x nas linhas: ";
  for (size_t i : matches) text += std::to_string(i) + " ";
  return text;
}

}  // namespace velora
