#pragma once
// The state of one interpreter's script: which script, its lines, where the
// run is, and the request that started it. The main window owns the main
// game's; the arcade will own its own.
#include <string>

#include "script/request.h"
#include "script/script_lines.h"

namespace velora {

struct ScriptState {
  std::string name = "start";  // the current script (game variable "Script")
  ScriptLines lines;
  // The line being run. After each line the runner adds one; a command
  // moves execution by setting it.
  int line_index = 0;
  bool running = false;
  // A script asked for the end, which comes once its run has ended.
  bool end_after_run = false;
  RequestParameters request_params;
  // The single subroutine's return point; line -1: none active.
  std::string subroutine_script;
  int subroutine_line = -1;

  int LineCount() const { return static_cast<int>(lines.Size()); }
};

}  // namespace velora
