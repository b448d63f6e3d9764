/*
 * Gives the fuzz targets a shared setting: one scratch folder per process, made on first use and
 * removed at exit, the toolkit started once offscreen, a command table whose waiting and
 * program-starting commands do nothing, and a game rebuilt from the fixture for every input. The
 * ScratchGame constructor lays out the files, Start builds the main window and interpreter, and
 * RunScript needs a Start that returned true, since it runs lines through that interpreter. A
 * PlatformError ends start-up or a run quietly; any other exception leaves the target.
 */
#include "fuzz/fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/application.h"
#include "platform/error.h"
#include "support/fixtures.h"

namespace velora::fuzz {
namespace {

class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velora-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the created folder's
    // name; if it fails, the process aborts.
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern + "/";
  }
  ~Scratch() {
    // The error_code overload keeps a failed removal at exit from throwing.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Ignore(Interpreter&) {}

}  // namespace

const std::string& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = ScratchFolder() + name;
  WriteFile(path, data, size);
  return path;
}

MessagePump& StartToolkit() {
  static int argc = 1;
  static char name[] = "velora-fuzz";
  static char* argv[] = {name, nullptr};
  // An overwrite flag of 0 keeps a platform already chosen in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // argc and argv are static so they live as long as this application object.
  static Application app(argc, argv);
  return app.Pump();
}

const CommandTable& FuzzCommands() {
  static const CommandTable table = [] {
    CommandTable t;
    // A spelling keeps its first handler, so these rows win.
    t.Add({"stop", "break", "pausa", "pausa=", "pause", "pause=", "delay", "encerrar", "terminate",
           "executar", "execute", "executar#", "execute#", "veltec="},
          Ignore);
    const CommandTable all = BuildCommandTable();
    // Each keyword of the full table is added with its handler and arguments after the rows that
    // do nothing.
    for (const std::string& word : all.Keywords()) {
      const CommandRow& row = *all.Find(word);
      t.Add({word}, row.handler, row.arguments);
    }
    return t;
  }();
  return table;
}

ScratchGame::ScratchGame(std::initializer_list<File> replaced)
    : services(StartToolkit()), folder_(ScratchFolder() + "game/") {
  // Nothing an earlier input wrote may change how this one runs.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directory(folder_);
  testing::WriteFixtureGame(folder_);
  // Written after the fixture, these files overwrite the fixture's files of the same name.
  for (const File& file : replaced) WriteFile(folder_ + file.name, file.data, file.size);
  // The trace is built, as when someone reads it, and dropped.
  trace_.Open("/dev/null");
}

bool ScratchGame::Start() {
  try {
    main_window = std::make_unique<MainWindow>(GameLocation{folder_, "Teste"}, services.Get());
    main_window->StartGame();
  } catch (const PlatformError&) {
    return false;
  }
  interpreter_ = std::make_unique<Interpreter>(main_window->script, main_window->game, *main_window,
                                               FuzzCommands(), trace_);
  RunGuarded([this] { main_window->screen.SetDisplayMode(main_window->screen.display_mode); });
  return true;
}

void ScratchGame::RunScript(const std::string& script_name, int max_lines) {
  try {
    main_window->LoadScriptForRun(script_name);
    main_window->script.line_index = 0;
    // The loop stops after max_lines lines, for example 1000 for a script that jumps back forever,
    // or once line_index leaves the script's lines.
    for (int n = 0;
         n < max_lines && main_window->script.line_index >= 0 &&
         main_window->script.line_index < static_cast<int>(main_window->script.lines.Size());
         ++n) {
      interpreter_->RunLine();
      ++main_window->script.line_index;
    }
  } catch (const PlatformError&) {
    // The runner reports it and the run ends. A script fault of any other
    // type escapes here and is a finding.
  }
}

}  // namespace velora::fuzz
