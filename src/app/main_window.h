#pragma once
// The main window: it owns the game state, the script state of the main
// interpreter, the configuration table and the screen, and is the host the
// commands ask for files, the world and the screen, and the screen asks to
// run requests.
#include <string>

#include "app/game_location.h"
#include "arcade/arcade_window.h"
#include "net/net_host.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "script/config_table.h"
#include "script/game_file_reader.h"
#include "script/game_state.h"
#include "script/script_cache.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "sound/sound.h"
#include "view/screen.h"
#include "windows/floating_window.h"

namespace velora {

class ScriptRunner;

class MainWindow : public ScriptHost,
                   public TextHost,
                   public ObjectHost,
                   public InputHost,
                   public PlayerHost,
                   public ScreenHost,
                   public SoundHost,
                   public NetHost,
                   public FloatingHost,
                   public ArcadeHost {
 public:
  // Reads the configuration and shows nothing yet.
  // `trace`, when given, hears of the game files refused at start-up and after.
  MainWindow(const GameLocation& location, const Services& services, TraceSink* trace = nullptr);
  ~MainWindow() override;

  // The opening screen: the borderless window, centred, on page "Abertura".
  void ShowOpeningScreen();
  // Game start (after the double-click): reads the game files and lays the
  // screen out from the configuration. Throws PlatformError naming a file.
  void StartGame();
  // At the end: writes the configuration and, once a game has started, its
  // files; every one that can be, then one PlatformError listing the others.
  void WriteFilesAtExit();
  // The runner that runs requests and reports errors from now on.
  void AttachRunner(ScriptRunner& runner) { runner_ = &runner; }

  // A text paragraph of a script, shown where the display mode shows text.
  void ShowParagraph(const std::string& text) override;
  // Scripts in the game folder. A run loads plain or scrambled as the game
  // is set up; the other loaders read plain scripts only. Reading throws
  // PlatformError.
  bool ScriptExists(const std::string& name, const char* extension) const override;
  void LoadScriptForRun(const std::string& name);
  void LoadPlainScript(const std::string& name) override;
  void ReloadObjects(const std::string& which) override;
  std::string ResolveAlias(const std::string& request) const override;
  Clock& ScriptClock() override { return services.clock; }
  RandomSource& ScriptRandom() override { return services.random; }
  Http& NetHttp() override { return services.http; }
  const std::string& NetServer() const override { return services.game_server; }
  const std::string& NetPrefix() const override { return game.game_name; }
  DisplayMode CurrentDisplayMode() const override { return screen.display_mode; }
  std::string MarkersReplaced(const std::string& text, bool line_breaks = true) const override;
  std::optional<std::string> LinkMarkup(const std::string& label,
                                        const std::string& request) override {
    return screen.page().LinkMarkup(label, request);
  }
  std::string TakePressedName() override { return screen.pointer.state.TakePressedName(); }

  // Without a runner attached requests and errors go nowhere.
  void RunRequest(const std::string& request, int start_line) override;
  void QuickRun(const std::string& script) override;
  void RunLinesOf(const ScriptLines& lines) override;
  void RunAfterLabel(const std::string& label) override;
  void ReportError(const std::string& text) override;
  // Quits the application.
  void RequestEnd() override;

  Screen& GetScreen() override { return screen; }
  Sound& GetSound() override { return sound; }
  FloatingWindows& GetFloatingWindows() override { return floating; }
  ArcadeWindow& GetArcade() override { return arcade; }

  GameState game;
  ScriptState script;  // of the main interpreter
  ConfigTable config;
  // The platform services the application handed in.
  const Services services;
  GameFileReader game_files;
  Screen screen{config, game_files, services, game, script, *this};
  Sound sound{services};
  FloatingWindows floating{screen};
  ArcadeWindow arcade;
  std::string kept_line_95;
  bool game_started = false;

  // ---- the runner's state
  int trigger_count = 0;
  std::string trigger_script;
  // Runs `script` every `seconds` while the message loop runs; 0 or less
  // never, and no longer than the timer can count.
  void StartRuntimeTimer(const std::string& script, int seconds);
  void StopRuntimeTimer() { runtime_timer_.Stop(); }
  bool RuntimeTimerOn() const { return runtime_timer_.IsOn(); }

 private:
  void ReadStartupConfig();
  void ReadGameVariables();
  void ReadGameFiles();
  void OpeningDoubleClick();
  ScriptCache script_files_;
  ScriptRunner* runner_ = nullptr;
  std::string runtime_script_;
  RepeatingTimer runtime_timer_{services.clock};
};

// The main window a main-game command runs in: the host of the main interpreter.
MainWindow& Main(Interpreter& line);

}  // namespace velora
