#include "script/parsed_line.h"

#include "script/text.h"

namespace velora {
namespace {

void SplitCommand(ParsedLine& p) {
  const size_t space = p.text.find(' ');
  if (space == std::string::npos) {
    p.command = p.text;
    return;
  }
  p.command = p.text.substr(0, space);
  p.arg_text = p.text.substr(space + 1);
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view rest, ArgumentMode mode) {
  std::vector<std::string> args;
  if (mode == ArgumentMode::WholeText) {
    if (!rest.empty()) args.emplace_back(rest);
    return args;
  }
  while (!rest.empty() && args.size() < 9) {
    const size_t comma = rest.find(',');
    args.emplace_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return args;
}

ParsedLine ParseLine(const std::string& raw) {
  ParsedLine p;
  p.text = Trim(raw);
  if (p.text.empty()) return p;
  const char first = p.text[0];
  if (first == ':') {
    p.kind = ParsedLine::Kind::Label;
    return p;
  }
  if (first == '/' || first == ';') {
    p.kind = ParsedLine::Kind::Comment;
    return p;
  }
  if (first == '|') {
    p.text = Trim(std::string_view(p.text).substr(1));
    if (p.text.empty()) return p;  // nothing left to run
  }
  if (p.text[0] == '\'') {
    p.kind = ParsedLine::Kind::Text;
    return p;
  }
  p.kind = ParsedLine::Kind::Command;
  SplitCommand(p);
  return p;
}

}  // namespace velora
