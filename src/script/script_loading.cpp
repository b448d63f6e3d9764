// Reading scripts into the script lines list: plain, or scrambled when
// configuration line 91 is "x".
#include "app/form1.h"
#include "platform/files.h"
#include "script/scramble.h"

namespace velora {

bool TForm1::ScriptExists(const std::string& name, const char* extension) const {
  return GameFileExists(game_folder + name + extension);
}

void TForm1::LoadScriptForRun(const std::string& name) {
  const bool scrambled = config.Line(91) == "x";
  const std::string file = name + (scrambled ? ".scx" : ".scp");
  if (config.IsOn(103) && fetch_server_file) fetch_server_file(file);
  std::vector<std::string> lines = ReadLineFile(game_folder + file);
  script_lines.Replace(scrambled ? DecodeScrambled(lines) : std::move(lines));
}

void TForm1::LoadPlainScript(const std::string& name) {
  script_lines.Replace(ReadLineFile(game_folder + name + ".scp"));
}

}  // namespace velora
