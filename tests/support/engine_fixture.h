#pragma once
// A started fixture game with a script engine and runner, for running
// scripts as the player does and reading what they left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/runner.h"
#include "platform/null_services.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "support/gui_pump.h"
#include "support/recording_audio.h"
#include "support/script_fixture.h"

namespace velora::testing {

// The main window, with a script's end counted instead of ending the tests.
class TestWindow : public MainWindow {
 public:
  using MainWindow::MainWindow;
  void RequestEnd() override { ++ends; }
  int ends = 0;
};

class EngineTest : public ScriptFolderTest {
 protected:
  // With `tracing`, the trace goes to a file the test can read.
  explicit EngineTest(bool tracing = true);
  // Asking `http` for the files and notes of the server at `game_server`.
  EngineTest(Http& http, std::string game_server);
  // Writes "t.scp" and runs it as a new request.
  void Run(const std::string& text);
  const std::string& R(int index) const { return main_window->game.registers.Value(index); }

  void Start(Http& http, std::string game_server);

  // Pauses and delayed runs take no wall time: the clock moves as they sleep.
  NullServices services{testing::GuiPump()};
  // Notes what was played; a WAV lasts its length on the services' clock.
  RecordingAudio audio{&services.clock};
  std::unique_ptr<TestWindow> main_window;
  CommandTable table = BuildCommandTable();
  std::unique_ptr<Interpreter> engine;
  std::unique_ptr<ScriptRunner> runner;
};

// A left-button pointer event at a control's (x, y).
inline MouseEvent LeftAt(int x, int y) {
  return MouseEvent{x, y, MouseButton::Left};
}

}  // namespace velora::testing
