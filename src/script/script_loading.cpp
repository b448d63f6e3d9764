// Reading scripts into the script lines list: plain, or scrambled when
// configuration line 91 is "x".
#include "app/main_window.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "script/scramble.h"

namespace velora {
namespace {

// Scripts are Windows-1252 text. One saved as UTF-8 by a newer editor is
// taken as meant: it is valid UTF-8 with accents, which 1252 text with
// accents practically never is.
std::vector<std::string> AsWindows1252(std::vector<std::string> lines) {
  bool accented = false, utf8 = true;
  for (const std::string& line : lines) {
    for (unsigned char c : line) accented |= c >= 0x80;
    utf8 = utf8 && IsValidUtf8(line);
  }
  if (accented && utf8)
    for (std::string& line : lines) line = Utf8ToWin1252(line);
  return lines;
}

}  // namespace

bool MainWindow::ScriptExists(const std::string& name, const char* extension) const {
  return GameFileExists(game_folder + name + extension);
}

void MainWindow::LoadScriptForRun(const std::string& name) {
  const bool scrambled = config.Line(91) == "x";
  const std::string file = name + (scrambled ? ".scx" : ".scp");
  std::vector<std::string> lines = game_files.ReadLines(file);
  script_lines.Replace(scrambled ? DecodeScrambled(lines, file) : AsWindows1252(std::move(lines)));
}

void MainWindow::LoadPlainScript(const std::string& name) {
  script_lines.Replace(AsWindows1252(ReadLineFile(game_folder + name + ".scp")));
}

}  // namespace velora
