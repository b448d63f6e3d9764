/*
 * Keeps a script's lines in a body that all copies of ScriptLines share. The body also holds what
 * is worked out from the lines lazily: each line's parse, the label map and the last label found.
 * Replace swaps in a fresh body with a new serial, so a copy taken earlier keeps its old lines and
 * results.
 */
#include "script/script_lines.h"

#include <atomic>

#include "script/text.h"

namespace velora {

namespace {

uint64_t NextSerial() {
  static std::atomic<uint64_t> last{0};
  // Atomic and starting at 1, so every body made in the process gets a distinct serial.
  return ++last;
}

}  // namespace

ScriptLines::ScriptLines() : body_(std::make_shared<Body>()) {
  body_->serial = NextSerial();
}

void ScriptLines::Replace(std::vector<std::string> lines) {
  body_ = std::make_shared<Body>();
  body_->serial = NextSerial();
  body_->lines = std::move(lines);
  // Parses are filled in on first use by Parsed, so only lines that actually run are ever split.
  body_->parsed.resize(body_->lines.size());
  body_->is_parsed.assign(body_->lines.size(), false);
}

void ScriptLines::Parse(size_t i) const {
  body_->parsed[i] = ParseLine(body_->lines[i]);
  body_->is_parsed[i] = true;
}

int ScriptLines::FindLabel(std::string_view name) const {
  Body& body = *body_;
  if (!body.labels_valid) {
    for (int i = static_cast<int>(body.lines.size()) - 1; i >= 0; --i) {
      const std::string_view line = TrimView(body.lines[i]);
      if (!line.empty() && line[0] == ':') body.labels[std::string(line.substr(1))] = i;
    }
    body.labels_valid = true;
  }
  // The line check keeps the empty initial name from matching before any label has been found.
  if (body.last_label_line >= 0 && name == body.last_label) return body.last_label_line;
  const auto found = body.labels.find(name);
  if (found == body.labels.end()) return -1;
  body.last_label = found->first;
  body.last_label_line = found->second;
  return found->second;
}

std::string ScriptLines::ListLabels() const {
  std::string list;
  for (const auto& raw : body_->lines) {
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
  // The bare name is searched as a substring of every line, the label line included, and the
  // reported indexes are zero-based.
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  std::vector<size_t> matches;
  const std::vector<std::string>& lines = body_->lines;
  for (size_t i = 0; i < lines.size(); ++i)
    if (Contains(lines[i], name)) matches.push_back(i);
  if (matches.empty()) return "N\xE3o encontrei refer\xEAncia a este label!";
  if (matches.size() == 1) return "Refer\xEAncia na linha: " + std::to_string(matches[0]) + " ";
  std::string text = std::to_string(matches.size()) + "x nas linhas: ";
  for (size_t i : matches) text += std::to_string(i) + " ";
  return text;
}

}  // namespace velora
