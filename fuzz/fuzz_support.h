#pragma once
// Shared by the fuzz targets: a scratch folder for the files readers take
// by path, the toolkit started offscreen, and a scratch game to run in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/command_registry.h"
#include "app/main_window.h"
#include "platform/null_services.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/trace.h"

namespace velora::fuzz {

// A folder of this process's own (ending in "/"), removed at exit.
const std::string& ScratchFolder();
// Writes the input under `name` in the scratch folder; returns its path.
std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size);
// The toolkit, started once, offscreen; its message pump.
MessagePump& StartToolkit();

// The test fixture's game "Teste", written afresh into a folder of the
// scratch folder, with some of its files replaced. Its windows are made
// but not shown.
class ScratchGame {
 public:
  struct File {
    std::string name;  // e.g. "Teste.ini"
    const uint8_t* data;
    size_t size;
  };
  explicit ScratchGame(std::initializer_list<File> replaced = {});
  // Starts the game as a double-click on the opening screen does, without
  // the first script. False when start-up ended in the game's error report.
  bool Start();
  // Runs `script_name` line by line, at most `max_lines` lines, so that a
  // script loop ends; errors end the run as they end the runner's.
  void RunScript(const std::string& script_name, int max_lines);

  NullServices services;
  std::unique_ptr<MainWindow> main_window;

 private:
  std::string folder_;
  TraceSink trace_;
  std::unique_ptr<Interpreter> interpreter_;
};

// The player's commands, except those that wait for a person, sleep or
// start other programs, which do nothing here.
const CommandTable& FuzzCommands();

}  // namespace velora::fuzz
