// Commands that change the configuration table while the game runs.
#include "app/config_commands.h"

#include "app/main_window.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"

namespace velora {
namespace {

// Both arguments resolve as register numbers, even the value.
void SetConfigLine(Interpreter& line) {
  const int32_t config_line = ReadIntOr(line.IndexText(1), 0);
  const std::string value = line.IndexText(2);
  line.Note(config_line);
  line.Note(",", value);
  Main(line).config.Set(config_line, value);
}

void DefineConfigLine(Interpreter& line) {
  const std::string number = line.Value(1);
  const int32_t config_line = ReadIntOr(number, -1);
  line.Note(config_line);
  const std::string value = TextOf(line).MarkersReplaced(line.Value(2), /*line_breaks=*/false);
  if (!Main(line).config.Has(config_line)) return line.Note(" <- fora da faixa v\xE1lida");
  Main(line).config.Set(config_line, value);
  line.Note(",", value);
}

}  // namespace

void RegisterConfigCommands(CommandTable& table) {
  table.Add({"setdefs", "setdefs="}, SetConfigLine);
  table.Add({"defini="}, DefineConfigLine);
}

}  // namespace velora
