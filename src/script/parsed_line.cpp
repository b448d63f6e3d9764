/*
 * Sorts raw script lines by their first character into ParsedLine records, and prepares what the
 * interpreter caches on a command's first run: the arguments split at commas and, for rows with a
 * quick form, a QuickLine. PrepareQuickLine gives kNone whenever an argument's value would depend
 * on what the registers hold, so a cached quick line stays right until the register names or the
 * script change.
 */
#include "script/parsed_line.h"

#include <optional>

#include "script/numbers.h"
#include "script/text.h"

namespace velora {
namespace {

void SplitCommand(ParsedLine& p) {
  // Only the first space splits: "reg+ 5, 1" gives command "reg+" and arg_text "5, 1".
  const size_t space = p.text.find(' ');
  if (space == std::string::npos) {
    p.command = p.text;
    return;
  }
  p.command = p.text.substr(0, space);
  p.arg_text = p.text.substr(space + 1);
}

bool StartsWith(const std::string& text, char c) {
  return !text.empty() && text[0] == c;
}

// No argument refers to a register by number, and none but a register
// argument 1 by name: the line does the same whatever the registers hold.
bool WrittenPlainly(QuickForm form, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (StartsWith(args[i], '#')) return false;
    // A "$" name is allowed only in argument 1 of a register form, because QuickRegister looks it
    // up again when names change.
    if (StartsWith(args[i], '$') && (i > 0 || form == QuickForm::kJump)) return false;
  }
  return true;
}

// The four adding rows differ only in what they add.
std::optional<int64_t> AddedAmount(QuickForm form, int32_t number) {
  switch (form) {
    case QuickForm::kAdd:
      return number;
    case QuickForm::kSubtract:
      // Negating in 64 bits keeps a subtraction of -2147483648 from overflowing.
      return -int64_t{number};
    case QuickForm::kIncrement:
      return 1;
    case QuickForm::kDecrement:
      return -1;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view rest, ArgumentMode mode) {
  std::vector<std::string> args;
  if (mode == ArgumentMode::WholeText) {
    if (!rest.empty()) args.emplace_back(rest);
    return args;
  }
  // Text past the ninth argument is dropped, and a trailing comma adds no empty argument: "a,"
  // gives only "a", while ",a" gives "" and "a".
  while (!rest.empty() && args.size() < 9) {
    const size_t comma = rest.find(',');
    args.emplace_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return args;
}

QuickLine PrepareQuickLine(QuickForm form, const std::vector<std::string>& args) {
  QuickLine quick;
  if (form == QuickForm::kNone || !WrittenPlainly(form, args)) return quick;
  const auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  quick.reg_by_name = StartsWith(arg(0), '$');
  if (quick.reg_by_name)
    quick.reg_name = Trim(std::string_view(args[0]).substr(1));
  else
    quick.reg = ReadIntOr(arg(0), 0);
  quick.text = arg(1);
  quick.number = ReadIntOr(quick.text, 0);
  // The jump form takes its label from argument 1; the tests take theirs from argument 3.
  quick.label = form == QuickForm::kJump ? arg(0) : arg(2);
  quick.form = form;
  if (const auto amount = AddedAmount(form, quick.number)) {
    quick.form = QuickForm::kAdd;
    quick.amount = *amount;
  }
  return quick;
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
    // A line holding only "|" stays Blank.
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
