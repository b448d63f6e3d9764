#include "app/runner.h"

#include "app/main_window.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/message_pump.h"
#include "script/interpreter.h"
#include "script/numbers.h"

namespace velora {

ScriptRunner::ScriptRunner(MainWindow& main, Interpreter& engine,
                           std::function<void(const std::string&)> report)
    : main_(main), interpreter_(engine), pump_(main.services.pump()), report_(std::move(report)) {}

bool ScriptRunner::Busy() const {
  return main_.script.running || depth_ > 0 || !waiting_.empty() || interpreter_.recall_ticks > 0;
}

void ScriptRunner::RunRequest(const std::string& request, int start_line) {
  if (pump_.QuitRequested()) return;
  // Behind a waiting request a new one waits too, so that none overtakes.
  if (depth_ >= kMaxNesting || !waiting_.empty()) {
    waiting_.push_back({request, start_line});
    return;
  }
  Run(request, start_line);
  while (depth_ == 0 && !waiting_.empty() && !pump_.QuitRequested()) {
    const WaitingRequest next = std::move(waiting_.front());
    waiting_.pop_front();
    Run(next.request, next.start_line);
  }
}

void ScriptRunner::RunTimed(const std::string& script) {
  if (timed_run_ || depth_ >= kMaxNesting || !waiting_.empty() || pump_.QuitRequested()) return;
  timed_run_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{timed_run_};
  ScriptState& state = main_.script;
  const std::string interrupted = state.name;
  const int interrupted_line = state.line_index;
  try {
    state.name = script;
    state.line_index = 0;
    main_.LoadPlainScript(script);
    RunRequest(script, 0);
    state.name = interrupted;
    state.line_index = interrupted_line;
    main_.LoadPlainScript(interrupted);
  } catch (const std::exception& e) {
    report_(e.what());
  }
}

void ScriptRunner::Run(const std::string& request, int start_line) {
  ++depth_;
  // Even inside the handler of the event that asked for it, a run's waits
  // take further input.
  const InputGate open(pump_, true);
  // A delayed run that comes due runs next here, not nested in this one.
  std::string next = request;
  int line = start_line;
  while (RunOnce(next, line)) {
    next = interpreter_.recall_script;
    line = -1;
  }
  --depth_;
}

bool ScriptRunner::RunOnce(std::string request, int start_line) {
  try {
    if (main_.trigger_count >= 1 && --main_.trigger_count == 0) {
      request = main_.trigger_script;
      start_line = -1;
    }
    main_.game.LogRequest(request);
    if (start_line != -1) {
      main_.script.line_index = start_line;
    } else {
      ScriptStartReset(request);
      Load(request);
      main_.script.line_index = 0;
      if (!main_.script.request_params.ptx.empty())
        main_.game.registers.SetValue(StrToInt(main_.script.request_params.ptx),
                                      std::to_string(main_.screen.pointer.state.last_press_x));
      if (!main_.script.request_params.pty.empty())
        main_.game.registers.SetValue(StrToInt(main_.script.request_params.pty),
                                      std::to_string(main_.screen.pointer.state.last_press_y));
    }
    RunLines();
    if (pump_.QuitRequested()) {
      // The program's end writes every game file; nothing else is worth doing.
      main_.script.running = false;
      return false;
    }
    EndOfRun();
    if (EndIfAsked()) return false;
  } catch (const std::exception& e) {
    // The run ends here: no end-of-run steps, no delayed run; what was saved stays.
    main_.script.running = false;
    report_(e.what());
    EndIfAsked();
    return false;
  }
  return WaitForDelayedRun();
}

// The list and the index are read afresh each turn: commands and nested runs
// replace them. A quit stops even a script that never waits, at its next line.
void ScriptRunner::RunLines() {
  ScriptState& script = interpreter_.script;
  while (!pump_.QuitRequested() && script.line_index >= 0 &&
         script.line_index < script.LineCount()) {
    interpreter_.RunLine();
    if (!interpreter_.trace_line.empty()) interpreter_.EmitTrace();
    ++script.line_index;
  }
}

// A script's own end comes once its run has ended, however it ended.
bool ScriptRunner::EndIfAsked() {
  if (!main_.script.end_after_run) return false;
  main_.RequestEnd();
  return true;
}

void ScriptRunner::ScriptStartReset(const std::string& request) {
  main_.script.running = true;
  interpreter_.recall_ticks = 0;
  main_.screen.keyboard.CloseAnswerBox();
  main_.screen.window_area->ShowPage(0);
  main_.script.name = request;
  main_.script.subroutine_line = -1;
  main_.script.subroutine_script.clear();
  main_.screen.pointer.state.areas.ResetGroups();
  main_.screen.scene->SetCursorCode(0);
  main_.screen.pointer.state.scene_click_request.clear();
  main_.screen.pointer.state.dragging = false;
  main_.screen.text_style.Reload(main_.config);
  main_.screen.caption->SetText("");
  main_.screen.caption_shadow->SetText("");
  main_.screen.caption->SetPosition(main_.screen.caption->Left(), 1000);
  main_.screen.caption_shadow->SetPosition(main_.screen.caption_shadow->Left(), 1000);
  main_.screen.page().ResetAtScriptStart();
}

// Returns false when the script exists in neither form.
bool ScriptRunner::Load(std::string& request) {
  main_.script.request_params = {};
  request = main_.ResolveAlias(TakeRequestParameters(request, main_.script.request_params));
  main_.script.name = request;
  if (!main_.ScriptExists(request, ".scp") && !main_.ScriptExists(request, ".scx")) {
    interpreter_.Emit("N\xE3o encontrei o script: " + request + ".scp");
    interpreter_.Emit("");
    // Nothing of the previous script runs again in its place.
    main_.script.lines.Clear();
    return false;
  }
  main_.LoadScriptForRun(request);
  interpreter_.EmitScriptHeading(request);
  return true;
}

void ScriptRunner::EndOfRun() {
  main_.script.running = false;
  if (main_.screen.hud_on)
    main_.screen.scene_backing.DrawKeyed(main_.screen.hud_image->Picture(),
                                         {main_.screen.hud_x, main_.screen.hud_y});
  main_.screen.page().Present();
  if (main_.screen.command_panel_area->Visible())
    main_.screen.command_panel->SetPicture(main_.screen.panel_backing);
  SaveGame();
  pump_.Pump();
  if (main_.screen.page().HasCommandLine() && main_.screen.command_line->Visible())
    main_.screen.command_line->SetFocus();
}

// Half a second at a time; a new request meanwhile sets the ticks to 0 and
// so cancels the wait.
bool ScriptRunner::WaitForDelayedRun() {
  while (interpreter_.recall_ticks > 0 && !pump_.QuitRequested()) {
    main_.services.clock.Sleep(500);
    pump_.Pump();
    if (interpreter_.recall_ticks <= 0) return false;
    if (--interpreter_.recall_ticks == 0) return true;
  }
  return false;
}

// Every run saves; a file that already holds the same lines is left as it
// is, and one that cannot be written does not keep the other from its save.
void ScriptRunner::SaveGame() {
  const std::string rgs = main_.game.GameFile(".rgs"), obx = main_.game.GameFile(".obx");
  SaveBatch save;
  if (main_.game.registers.Values() != saved_registers_ || !GameFileExists(rgs)) {
    save.Write([&] {
      main_.game.registers.SaveValues(rgs);
      saved_registers_ = main_.game.registers.Values();
    });
  }
  if (main_.game.objects != saved_objects_ || !GameFileExists(obx)) {
    save.Write([&] {
      WriteValueFile(obx, main_.game.objects);
      saved_objects_ = main_.game.objects;
    });
  }
  save.Finish();
}

}  // namespace velora
