#include "app/runner.h"

#include "app/form1.h"
#include "platform/application.h"
#include "platform/error.h"
#include "platform/files.h"
#include "script/form3.h"
#include "script/numbers.h"

namespace velora {
namespace {

void Step(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

ScriptRunner::ScriptRunner(TForm1& main, TForm3& engine,
                           std::function<void(const std::string&)> report)
    : f_(main), engine_(engine), report_(std::move(report)) {}

bool ScriptRunner::Busy() const {
  return f_.running || depth_ > 0 || !waiting_.empty() || engine_.recall_ticks > 0;
}

void ScriptRunner::RunRequest(const std::string& request, int start_line) {
  if (Application::QuitRequested()) return;
  // Behind a waiting request a new one waits too, so that none overtakes.
  if (depth_ >= kMaxNesting || !waiting_.empty()) {
    waiting_.push_back({request, start_line});
    return;
  }
  Run(request, start_line);
  while (depth_ == 0 && !waiting_.empty() && !Application::QuitRequested()) {
    const WaitingRequest next = std::move(waiting_.front());
    waiting_.pop_front();
    Run(next.request, next.start_line);
  }
}

void ScriptRunner::Run(const std::string& request, int start_line) {
  ++depth_;
  // Even inside the handler of the event that asked for it, a run's waits
  // take further input.
  const InputGate open(true);
  // A delayed run that comes due runs next here, not nested in this one.
  std::string next = request;
  int line = start_line;
  while (RunOnce(next, line)) {
    next = engine_.recall_script;
    line = -1;
  }
  --depth_;
}

bool ScriptRunner::RunOnce(std::string request, int start_line) {
  try {
    Step(steps.clear_viewer_label);
    if (f_.trigger_count >= 1 && --f_.trigger_count == 0) {
      request = f_.trigger_script;
      start_line = -1;
    }
    if (!f_.request_log_name.empty())
      AppendLineToFile(f_.game_folder + f_.request_log_name + ".txt", request);
    if (start_line != -1) {
      f_.line_index = start_line;
    } else {
      ScriptStartReset(request);
      Load(request);
      f_.line_index = 0;
      if (!f_.request_params.ptx.empty())
        f_.registers.SetValue(StrToInt(f_.request_params.ptx), std::to_string(f_.last_press_x));
      if (!f_.request_params.pty.empty())
        f_.registers.SetValue(StrToInt(f_.request_params.pty), std::to_string(f_.last_press_y));
    }
    RunLines();
    if (Application::QuitRequested()) {
      // The program's end writes every game file; nothing else is worth doing.
      f_.running = false;
      return false;
    }
    EndOfRun();
    if (EndIfAsked()) return false;
  } catch (const std::exception& e) {
    // The run ends here: no end-of-run steps, no delayed run; what was saved stays.
    f_.running = false;
    report_(e.what());
    EndIfAsked();
    return false;
  }
  return WaitForDelayedRun();
}

// The list and the index are read afresh each turn: commands and nested runs
// replace them. A quit stops even a script that never waits, at its next line.
void ScriptRunner::RunLines() {
  while (!Application::QuitRequested() && f_.line_index >= 0 &&
         f_.line_index < static_cast<int>(f_.script_lines.Size())) {
    engine_.RunLine();
    if (!engine_.trace_line.empty()) engine_.EmitTrace();
    ++f_.line_index;
  }
}

// A script's own end comes once its run has ended, however it ended.
bool ScriptRunner::EndIfAsked() {
  if (!f_.end_after_run || !f_.request_end) return false;
  f_.request_end();
  return true;
}

void ScriptRunner::ScriptStartReset(const std::string& request) {
  f_.running = true;
  engine_.recall_ticks = 0;
  Step(steps.hide_answer_boxes);
  f_.Abok0->ShowPage(0);
  Step(steps.reset_text_box);
  if (f_.modelo != "4") f_.window.BringToFront();
  Step(steps.stop_viewer);
  f_.script = request;
  engine_.return_line = -1;
  engine_.return_script.clear();
  Step(steps.stop_rain);
  f_.areas.ResetGroups();
  f_.Tela->SetCursorCode(0);
  f_.scene_click_request.clear();
  f_.dragging = false;
  f_.text_style.Reload(f_.config);
  Step(steps.clear_monitor_captions);
  f_.Legda->SetText("");
  f_.Sombra->SetText("");
  f_.Legda->SetPosition(f_.Legda->Left(), 1000);
  f_.Sombra->SetPosition(f_.Sombra->Left(), 1000);
  if (f_.modelo != "4" && f_.auto_clear) SetUpPages();
}

// Returns false when the script exists in neither form.
bool ScriptRunner::Load(std::string& request) {
  f_.request_params = {};
  request = f_.ResolveAlias(TakeRequestParameters(request, f_.request_params));
  f_.script = request;
  if (!f_.ScriptExists(request, ".scp") && !f_.ScriptExists(request, ".scx")) {
    engine_.Emit("N\xE3o encontrei o script: " + request + ".scp");
    engine_.Emit("");
    // Nothing of the previous script runs again in its place.
    f_.script_lines.Clear();
    return false;
  }
  f_.LoadScriptForRun(request);
  if (engine_.tracing) {
    engine_.Emit("Executando script: " + request + ".scp");
    engine_.Emit("Labels neste script...");
    engine_.Emit(f_.script_lines.ListLabels());
    engine_.Emit("");
  }
  return true;
}

void ScriptRunner::EndOfRun() {
  f_.running = false;
  if (f_.hud_on) f_.scene_backing.DrawKeyed(f_.Hud->Picture(), f_.hud_x, f_.hud_y);
  if (f_.modelo == "1") f_.PresentScene();
  if (f_.modelo == "4") Step(steps.present_monitor);
  if (f_.Abok2->Visible()) f_.TelCmd->SetPicture(f_.panel_backing);
  SaveGame();
  PumpMessages();
  if ((f_.modelo == "0" || f_.modelo == "1") && f_.Input->Visible()) f_.Input->SetFocus();
  if (f_.Abok1->PageName() == "Mapa") Step(steps.restore_map);
  if (f_.modelo == "3") Step(steps.present_text_box);
  if (f_.modelo == "2") Step(steps.finish_html);
  Step(steps.present_floating_windows);
}

// Half a second at a time; a new request meanwhile sets the ticks to 0 and
// so cancels the wait.
bool ScriptRunner::WaitForDelayedRun() {
  while (engine_.recall_ticks > 0 && !Application::QuitRequested()) {
    SleepMs(500);
    PumpMessages();
    if (engine_.recall_ticks <= 0) return false;
    if (--engine_.recall_ticks == 0) return true;
  }
  return false;
}

// Every run saves; a file that already holds the same lines is left as it
// is, and one that cannot be written does not keep the other from its save.
void ScriptRunner::SaveGame() {
  const std::string rgs = f_.GameFile(".rgs"), obx = f_.GameFile(".obx");
  SaveBatch save;
  if (f_.registers.Values() != saved_registers_ || !GameFileExists(rgs)) {
    save.Write([&] {
      f_.registers.SaveValues(rgs);
      saved_registers_ = f_.registers.Values();
    });
  }
  if (f_.objects != saved_objects_ || !GameFileExists(obx)) {
    save.Write([&] {
      WriteLineFile(obx, f_.objects);
      saved_objects_ = f_.objects;
    });
  }
  save.Finish();
}

void ScriptRunner::QuickRun(const std::string& name) {
  if (!f_.ScriptExists(name, ".scp")) return;
  if (f_.config.Line(91) == "x" && !f_.ScriptExists(name, ".scx")) return;
  f_.LoadScriptForRun(name);
  for (f_.line_index = 0;
       !Application::QuitRequested() && f_.line_index < static_cast<int>(f_.script_lines.Size());
       ++f_.line_index)
    engine_.RunLine();
}

}  // namespace velora
