#pragma once
// The lines of the script being run, and the label lookups on them.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/parsed_line.h"

namespace velora {

class ScriptLines {
 public:
  const std::vector<std::string>& Lines() const { return lines_; }
  size_t Size() const { return lines_.size(); }
  const std::string& operator[](size_t i) const { return lines_[i]; }
  void Replace(std::vector<std::string> lines);
  void Clear() { Replace({}); }
  // The line split for running; kept until the next load.
  const ParsedLine& Parsed(size_t i) const;

  // Index of the first line whose trimmed text is ":" + name, or -1.
  int FindLabel(std::string_view name) const;
  // Every label line without a space, each followed by a space; or the
  // note that there are none.
  std::string ListLabels() const;
  // Where the name of `label_line` occurs in the script, for the trace.
  std::string LabelReferences(std::string_view label_line) const;

 private:
  std::vector<std::string> lines_;
  // Label name -> first line; built on the first lookup after a load.
  mutable std::unordered_map<std::string, int> labels_;
  mutable bool labels_valid_ = false;
  mutable std::vector<ParsedLine> parsed_;
  mutable std::vector<bool> is_parsed_;
};

}  // namespace velora
