// Reading scripts into the script lines list: plain, or scrambled when
// the configuration says so.
#include "app/main_window.h"
#include "platform/files.h"

namespace velora {

bool MainWindow::ScriptExists(const std::string& name, const char* extension) const {
  return GameFileExists(game.game_folder + name + extension);
}

void MainWindow::LoadScriptForRun(const std::string& name) {
  const bool scrambled = config.Line(kScrambled) == "x";
  const std::string file = name + (scrambled ? ".scx" : ".scp");
  if (config.IsOn(kFetchBeforeUse)) {
    game_files.FetchBeforeUse(file);
    script_files_.Forget(game.game_folder, file);
  }
  script.lines = script_files_.Load(game.game_folder, file, scrambled);
}

void MainWindow::LoadPlainScript(const std::string& name) {
  script.lines = script_files_.Load(game.game_folder, name + ".scp", false);
}

}  // namespace velora
