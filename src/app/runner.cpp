#include "app/runner.h"

#include "app/main_window.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/message_pump.h"
#include "script/config_lines.h"
#include "script/interpreter.h"
#include "script/numbers.h"

namespace velora {

ScriptRunner::ScriptRunner(MainWindow& main, Interpreter& engine,
                           std::function<void(const std::string&)> report)
    : main_(main),
      interpreter_(engine),
      report_(std::move(report)),
      loop_(engine, main.services.clock, *this) {}

void ScriptRunner::RunStarting(std::string& request, int& start_line) {
  interpreter_.FollowTraceSink();
  main_.screen.viewer.label.clear();
  if (main_.trigger_count >= 1 && --main_.trigger_count == 0) {
    request = main_.trigger_script;
    start_line = -1;
  }
  main_.game.LogRequest(request);
}

void ScriptRunner::StartScript(std::string& request) {
  ScriptStartReset(request);
  Load(request);
  const RequestParameters& params = main_.script.request_params;
  const Point press = main_.screen.LastPress();
  if (!params.ptx.empty())
    main_.game.registers.SetValue(StrToInt(params.ptx), std::to_string(press.x));
  if (!params.pty.empty())
    main_.game.registers.SetValue(StrToInt(params.pty), std::to_string(press.y));
}

void ScriptRunner::EndProgram() {
  main_.RequestEnd();
}

void ScriptRunner::ScriptStartReset(const std::string& request) {
  main_.script.name = request;
  main_.script.subroutine_line = -1;
  main_.script.subroutine_script.clear();
  main_.screen.ResetAtScriptStart();
}

// Returns false when the script exists in neither form.
namespace {
// No script file can have this name.
constexpr char kTypedScript[] = "<console>";
}  // namespace

void ScriptRunner::RunTypedLine(const std::string& text) {
  typed_line_ = text;
  loop_.RunRequest(kTypedScript, -1);
}

bool ScriptRunner::Load(std::string& request) {
  main_.script.request_params = {};
  if (request == kTypedScript && typed_line_) {
    main_.script.name = request;
    main_.script.lines.Replace({*std::exchange(typed_line_, std::nullopt)});
    return true;
  }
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
  main_.screen.PresentRun();
  SaveGame();
  main_.services.pump().Pump();
  main_.screen.FocusCommandLine();
  main_.floating.PresentAtEndOfRun();
}

void ScriptRunner::QuickRun(const std::string& script) {
  const bool scrambled = main_.config.Line(kScrambled) == "x";
  if (!main_.ScriptExists(script, ".scp") && !(scrambled && main_.ScriptExists(script, ".scx")))
    return;
  try {
    main_.LoadScriptForRun(script);
  } catch (const std::exception& e) {
    return Report(e.what());
  }
  RunLinesFrom(0);
}

void ScriptRunner::RunAfterLabel(const std::string& label) {
  const int found = main_.script.lines.FindLabel(label);
  if (found >= 0) RunLinesFrom(found + 1);
}

// No trace: these lines run between runs, from the pointer, keys and timers.
void ScriptRunner::RunLinesFrom(int first) {
  ScriptState& script = main_.script;
  try {
    for (script.line_index = first;
         script.line_index >= 0 && script.line_index < script.LineCount(); ++script.line_index)
      interpreter_.RunLine();
  } catch (const std::exception& e) {
    Report(e.what());
  }
}

// A floating window's script: its own lines, no trace, and the script's
// place kept for the run it may have come in the middle of.
void ScriptRunner::RunLinesOf(const ScriptLines& lines) {
  ScriptState& script = main_.script;
  const int kept = script.line_index;
  try {
    for (script.line_index = 0;
         script.line_index >= 0 && script.line_index < static_cast<int>(lines.Size());
         ++script.line_index)
      interpreter_.RunLineOf(lines);
  } catch (const std::exception& e) {
    Report(e.what());
  }
  script.line_index = kept;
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
