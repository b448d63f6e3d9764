#include "script/clock_commands.h"

#include <cstdlib>

#include "platform/clock.h"
#include "script/command_table.h"
#include "script/date_time.h"
#include "script/interpreter.h"
#include "script/numbers.h"

namespace velora {
namespace {

// Nothing of these goes to the trace line: a register out of range ends
// the run through the register file's own error.

template <int64_t Interpreter::*kMark>
void SetMark(Interpreter& line) {
  const std::string text = line.Value(1);
  const auto read = text.empty() ? std::nullopt : ReadDateTime(text);
  line.*kMark = read ? *read : line.host.ScriptClock().LocalTime();
}

// An index argument, or the register after `previous` when it is empty or no number.
int32_t NextRegister(Interpreter& line, int i, int32_t previous) {
  return ReadInt(line.IndexText(i)).value_or(previous + 1);
}

// "diftime": days and a time text; "diftime#": days, hours, minutes, seconds.
template <bool kSplit>
void Span(Interpreter& line) {
  const int64_t span = std::llabs(line.today_mark - line.now_mark);
  const int32_t days = line.Index(1);
  line.game.registers.SetValue(days, std::to_string(span / kSecondsPerDay));
  const int64_t rest = span % kSecondsPerDay;
  const int32_t hours = NextRegister(line, 2, days);
  if (!kSplit) return line.game.registers.SetValue(hours, TimeText(rest));
  const int32_t minutes = NextRegister(line, 3, hours);
  const int32_t seconds = NextRegister(line, 4, minutes);
  line.game.registers.SetNumber(hours, static_cast<int32_t>(rest / 3600));
  line.game.registers.SetNumber(minutes, static_cast<int32_t>(rest / 60 % 60));
  line.game.registers.SetNumber(seconds, static_cast<int32_t>(rest % 60));
}

template <std::string (*kText)(int64_t)>
void ShowMark(Interpreter& line) {
  const int32_t r = line.Index(1);
  const std::string which = line.Value(2);
  line.game.registers.SetValue(r, "");
  if (which == "hoje" || which == "today") line.game.registers.SetValue(r, kText(line.today_mark));
  if (which == "agora" || which == "now") line.game.registers.SetValue(r, kText(line.now_mark));
}

}  // namespace

void RegisterClockCommands(CommandTable& table) {
  table.Add({"sethoje", "settoday"}, SetMark<&Interpreter::today_mark>);
  table.Add({"setagora", "setnow"}, SetMark<&Interpreter::now_mark>);
  table.Add({"diftime"}, Span<false>);
  table.Add({"diftime#"}, Span<true>);
  table.Add({"showdate"}, ShowMark<DateText>);
  table.Add({"showtime"}, ShowMark<TimeText>);
}

}  // namespace velora
