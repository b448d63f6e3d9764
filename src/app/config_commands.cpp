// Commands that change the configuration table while the game runs.
#include "app/form1.h"
#include "script/command_table.h"
#include "script/form3.h"
#include "script/numbers.h"
#include "view/text_markers.h"

namespace velora {
namespace {

// Both arguments resolve as register numbers, even the value.
void SetConfigLine(TForm3& f3) {
  const int32_t line = ReadIntOr(f3.IndexText(1), 0);
  const std::string value = f3.IndexText(2);
  f3.Note(line);
  f3.Note(",", value);
  f3.main.config.Set(line, value);
}

void DefineConfigLine(TForm3& f3) {
  const std::string number = f3.Value(1);
  const int32_t line = ReadIntOr(number, -1);
  f3.Note(line);
  const std::string value = ReplaceMarkers(f3.Value(2), f3.main.modelo, /*line_breaks=*/false);
  if (!f3.main.config.Has(line)) return f3.Note(" <- fora da faixa v\xE1lida");
  f3.main.config.Set(line, value);
  f3.Note(",", value);
}

}  // namespace

void RegisterConfigCommands(CommandTable& table) {
  table.Add({"setdefs", "setdefs="}, SetConfigLine);
  table.Add({"defini="}, DefineConfigLine);
}

}  // namespace velora
