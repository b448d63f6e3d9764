#pragma once
// What the interpreter asks of the game it runs in, beyond the script and
// game state, and the parts a game may have besides: text shown, object
// files, pressed buttons. A command finds a part with HostPart (see
// interpreter.h); a game without it ends the run with a clear error.
#include <optional>
#include <string>

#include "script/display_mode.h"

namespace velora {

class Clock;
class RandomSource;
class ScriptLines;

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // Scripts in the game folder; loading replaces the script lines and
  // throws PlatformError when the file cannot be read.
  virtual bool ScriptExists(const std::string& name, const char* extension) const = 0;
  virtual void LoadPlainScript(const std::string& name) = 0;
  // Exit and place aliases in a request.
  virtual std::string ResolveAlias(const std::string& request) const = 0;
  // The clock the script's pauses and waits go by.
  virtual Clock& ScriptClock() = 0;
  // The random source "reg?" draws from.
  virtual RandomSource& ScriptRandom() = 0;
};

// A game that shows text: the main window, not the arcade.
class TextHost {
 public:
  virtual ~TextHost() = default;
  // The display mode (game variable "Modelo").
  virtual DisplayMode CurrentDisplayMode() const = 0;
  // The text markers replaced as the current display mode shows them.
  virtual std::string MarkersReplaced(const std::string& text, bool line_breaks = true) const = 0;
  // A link as the current page writes it in text; nothing where it shows none.
  virtual std::optional<std::string> LinkMarkup(const std::string& label,
                                                const std::string& request) = 0;
  // A text paragraph, shown where the display mode shows text.
  virtual void ShowParagraph(const std::string& text) = 0;
};

// A game with object files.
class ObjectHost {
 public:
  virtual ~ObjectHost() = default;
  // Rebuilds object records from ".obj" files: one object, or all.
  virtual void ReloadObjects(const std::string& which) = 0;
};

// A game with a pointer and keys scripts wait for.
class InputHost {
 public:
  virtual ~InputHost() = default;
  // The name of a pointer button pressed ("btlf", "btmd", "btrg") or else of
  // a key held down since the last call, then forgotten; empty for none.
  virtual std::string TakePressedName() = 0;
};

// What the screen and the runner ask of the player around them.
class PlayerHost {
 public:
  virtual ~PlayerHost() = default;

  // Runs a request (start line -1) or resumes the current script at a line.
  virtual void RunRequest(const std::string& request, int start_line) = 0;
  // The quick run: every line of `script` at once, in place of the script
  // lines, without the reset, the trace or the end of a run; nothing when
  // the script does not exist. An error goes to the general error report.
  virtual void QuickRun(const std::string& script) = 0;
  // Every line of `lines`, kept beside the script lines, run as the quick run
  // runs them: the line index moves through them and is put back after.
  virtual void RunLinesOf(const ScriptLines& lines) = 0;
  // The lines after `label` of the script lines, one by one to their end;
  // nothing when there is no such label.
  virtual void RunAfterLabel(const std::string& label) = 0;
  // The general error report.
  virtual void ReportError(const std::string& text) = 0;
  // Ends the player: running scripts stop and the game's files are written.
  virtual void RequestEnd() = 0;
};

}  // namespace velora
