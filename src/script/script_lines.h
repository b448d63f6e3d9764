#pragma once
// The lines of the script being run, and the label lookups on them. Copies
// share the lines and what is worked out from them; Replace gives this copy
// lines of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/parsed_line.h"

namespace velora {

class ScriptLines {
 public:
  ScriptLines();
  const std::vector<std::string>& Lines() const { return body_->lines; }
  size_t Size() const { return body_->lines.size(); }
  const std::string& operator[](size_t i) const { return body_->lines[i]; }
  void Replace(std::vector<std::string> lines);
  void Clear() { Replace({}); }
  // The line split for running; kept as long as the lines are.
  const ParsedLine& Parsed(size_t i) const {
    Body& body = *body_;
    if (!body.is_parsed[i]) Parse(i);
    return body.parsed[i];
  }
  // Differs for every Replace, so what was worked out from these lines (a
  // label's line) is known to still hold while it stays the same.
  uint64_t Serial() const { return body_->serial; }

  // Index of the first line whose trimmed text is ":" + name, or -1.
  int FindLabel(std::string_view name) const;
  // Every label line without a space, each followed by a space; or the
  // note that there are none.
  std::string ListLabels() const;
  // Where the name of `label_line` occurs in the script, for the trace.
  std::string LabelReferences(std::string_view label_line) const;

 private:
  // Lets a label be looked up by a view of its name, without a copy.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Body {
    uint64_t serial = 0;
    std::vector<std::string> lines;
    // Label name -> first line; built on the first lookup.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> labels;
    bool labels_valid = false;
    // The last label found: a loop jumps to the same one every turn.
    std::string last_label;
    int last_label_line = -1;
    std::vector<ParsedLine> parsed;
    std::vector<char> is_parsed;  // not vector<bool>: read on every line run
  };
  void Parse(size_t i) const;
  std::shared_ptr<Body> body_;
};

}  // namespace velora
