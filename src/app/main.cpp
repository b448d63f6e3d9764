// Program entry: finds the game, creates the windows in their order and runs
// the message loop; at the end the main window writes the game's files.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/command_registry.h"
#include "app/error_report.h"
#include "app/game_check.h"
#include "app/game_location.h"
#include "app/main_window.h"
#include "app/runner.h"
#include "app/trace_console.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/event_player.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/idle_driver.h"
#include "platform/pointer_position.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/shared_module.h"
#include "platform/system_clock.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/trace.h"

using namespace velora;

namespace {

// Status 2 marks a command-line or game-location error; the message comes first, then the usage
// text.
int Usage(const std::string& error) {
  if (!error.empty()) std::fprintf(stderr, "velora: %s\n", error.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

// The command line's address, else the environment's; requests are made
// by appending paths to it.
std::string GameServer(const CommandLine& cl) {
  const char* from_environment = std::getenv("VELORA_SERVER");
  // The server given on the command line wins over VELORA_SERVER; an empty result means no server.
  std::string server = cl.server ? *cl.server : from_environment ? from_environment : "";
  if (!server.empty() && server.back() != '/') server += '/';
  return server;
}

// Messages from the player's own services go to standard error, prefixed with the program's name.
void SayOnce(const std::string& text) {
  std::fprintf(stderr, "velora: %s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  GameLocation location;
  std::optional<std::vector<InputEvent>> events;
  TraceSink trace;
  try {
    // Errors from parsing, finding the game, reading the events file or opening the trace all end
    // here in the usage text with status 2.
    cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Help and version exit before any game is looked for.
    if (cl.help) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (cl.version) {
      std::printf("velora %s\n", VELORA_VERSION);
      return 0;
    }
    ShowToolkitMessages(cl.verbose);
    location = LocateGame(argv[0], cl.game_path);
    // The overlay is set before the check runs or the main window is created.
    SetSaveOverlay(SaveOverlayFor(location, FolderWritable(location.program_folder),
                                  std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    if (cl.check) return RunGameCheck(location);
    if (cl.events) events = ParseInputEvents(ReadWholeFile(*cl.events));
    if (cl.trace) trace.Open(*cl.trace);
  } catch (const PlatformError& e) {
    return Usage(e.what());
  }
  // From here on, errors go to the report, which is told whether a recorded event list is being
  // replayed.
  const ErrorReport report(events.has_value(), trace);

  Application app(argc, argv);
  SetEventErrorHandler(report);

  SystemClock system_clock(app.Pump());
  ManualClock manual_clock(app.Pump());
  // With the manual clock, time moves only when it is advanced, as pass_idle_time does below.
  Clock& clock = cl.manual_clock ? static_cast<Clock&>(manual_clock) : system_clock;
  const std::string modules = ModuleFolder();
  // A player without sound says so where a game's author looks, too.
  const auto say_and_trace = [&trace](const std::string& text) {
    SayOnce(text);
    trace.Write(text);
  };
  const std::unique_ptr<Audio> audio = MakeMixerAudio(clock, say_and_trace, modules);
  const std::unique_ptr<Http> http = MakeCurlHttp(SayOnce, modules);
  const std::unique_ptr<IdleDriver> idle = MakeLoopIdleDriver(clock);
  const std::unique_ptr<BrowserMaker> browsers = MakeWebEngineBrowsers(SayOnce, modules);
  SystemPointerPosition pointer;
  // Seeded from the clock, so that each run draws its own numbers.
  RandomSource random(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch() /
                                            std::chrono::microseconds(1)));
  const Services services{clock, *audio, *http, *idle, *browsers, pointer, random, GameServer(cl)};

  std::unique_ptr<MainWindow> main_window;
  try {
    main_window = std::make_unique<MainWindow>(location, services, &trace);
  } catch (const PlatformError& e) {
    report(e.what());
    // A main window that cannot be built ends the run with status 1 after the report.
    return 1;
  }
  const CommandTable commands = BuildCommandTable();
  // The interpreter works on the main window's script and game state, so it can only be built once
  // the window exists.
  Interpreter interpreter(main_window->script, main_window->game, *main_window, commands, trace);

  ScriptRunner runner(*main_window, interpreter, report);
  idle->SetBusy([&] { return runner.Busy(); });
  // Until the runner is attached, the main window's run requests and reports do nothing.
  main_window->AttachRunner(runner);
  TraceConsole console(*main_window, runner, trace);
  main_window->screen.keyboard.on_console_key = [&console] { console.Toggle(); };
  if (cl.console) console.Show();
  main_window->ShowOpeningScreen();

  std::unique_ptr<EventPlayer> player;
  if (events) {
    EventPlayer::Hooks hooks;
    hooks.main_window = [&] { return &main_window->screen.window; };
    hooks.window_named = [&](const std::string& name) -> TopWindow* {
      Screen& screen = main_window->screen;
      TopWindow& monitor = screen.monitor.kit.window;
      // An empty name means the window the display mode uses: the monitor in monitor mode, else
      // the main window.
      if (name.empty())
        return screen.display_mode == DisplayMode::kMonitor ? &monitor : &screen.window;
      FloatingWindows& floating = main_window->floating;
      const std::pair<const char*, TopWindow*> windows[] = {
          {"main", &screen.window},
          {"monitor", &monitor},
          {"float1", &floating.Numbered(1)->window},
          {"float2", &floating.Numbered(2)->window},
          {"float3", &floating.Numbered(3)->window},
          {"arcade", &main_window->arcade.window},
          {"console", &console.window}};
      for (const auto& [window_name, window] : windows)
        if (name == window_name) return window;
      // An unknown name gives nullptr to the event player.
      return nullptr;
    };
    hooks.busy = [&] { return runner.Busy(); };
    hooks.quit = [&] { main_window->screen.window.Close(); };
    hooks.report = report;
    // Only the manual clock can be advanced to its next callback; the system clock is left to run
    // on its own.
    if (cl.manual_clock) hooks.pass_idle_time = [&] { manual_clock.AdvanceToNextCallback(); };
    player = std::make_unique<EventPlayer>(std::move(*events), clock, std::move(hooks));
    player->Start();
  }

  // The game's files are written only after the message loop has ended.
  const int status = app.Run();
  try {
    main_window->WriteFilesAtExit();
  } catch (const PlatformError& e) {
    // The player sees which files could not be saved, as for any other error.
    report(e.what());
    // A save failure replaces the loop's status with 1.
    return 1;
  }
  return status;
}
