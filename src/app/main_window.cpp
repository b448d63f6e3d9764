/*
 * Builds a game's main window and carries it from the opening screen, through the start of play,
 * to the files written at exit. Creating the window reads the program folder's configuration and
 * shows the opening picture. Double-clicking that picture starts the game, which reloads the
 * configuration, registers and objects from the game files and then runs the "start" request.
 * Script runs, timed scripts and error reports are passed to a runner that is attached after
 * construction, and they are dropped before that. game_started is set only once the game files
 * have been read, and it decides whether exit writes the game's own files or only the program
 * folder's configuration.
 */
#include "app/main_window.h"

#include <algorithm>
#include <limits>

#include "app/runner.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/system_clock.h"
#include "platform/system_info.h"
#include "script/interpreter.h"
#include "view/text_markers.h"
#include "world/aliases.h"
#include "world/object_table.h"

namespace velora {

MainWindow::MainWindow(const GameLocation& location, const Services& services, TraceSink* trace)
    : services(services),
      game_files(services.http, services.pump(), services.game_server, config, location.game_name,
                 game.game_folder, game.image_folder, trace),
      arcade(screen, *this, trace) {
  game.program_folder = location.program_folder;
  game.game_name = location.game_name;
  game.player_code = PlayerCode(VolumeSerialNumber(game.program_folder));
  screen.window.SetCaption(game.game_name);
  screen.controls.opening_picture->on_double_click = [this](const MouseEvent&) {
    OpeningDoubleClick();
  };
  screen.kit.on_window_dragged = [this](int dx, int dy) { floating.FollowMainWindow(dx, dy); };
  // This is a first register count, replaced when ReadStartupConfig reads the count from the
  // configuration.
  game.registers.SetCount(250);
  screen.controls.display_area->ShowPage("1");
  ReadStartupConfig();
}

MainWindow::~MainWindow() = default;

MainWindow& Main(Interpreter& line) {
  return HostPart<MainWindow>(line, "the main window");
}

void MainWindow::ShowParagraph(const std::string& text) {
  screen.page().AddParagraph(text);
}

std::string MainWindow::MarkersReplaced(const std::string& text, bool line_breaks) const {
  return screen.MarkersReplaced(text, line_breaks);
}

std::string MainWindow::ResolveAlias(const std::string& request) const {
  return velora::ResolveAlias(game, request);
}

void MainWindow::ReloadObjects(const std::string& which) {
  velora::ReloadObjects(game, game_files, which);
}

// Each of these forwarders does nothing while no runner is attached.
void MainWindow::RunRequest(const std::string& request, int start_line) {
  if (runner_) runner_->RunRequest(request, start_line);
}

void MainWindow::QuickRun(const std::string& script) {
  if (runner_) runner_->QuickRun(script);
}

void MainWindow::RunLinesOf(const ScriptLines& lines) {
  if (runner_) runner_->RunLinesOf(lines);
}

void MainWindow::RunAfterLabel(const std::string& label) {
  if (runner_) runner_->RunAfterLabel(label);
}

void MainWindow::StartRuntimeTimer(const std::string& script, int seconds) {
  runtime_script_ = script;
  // Any earlier timer is stopped first, so a call with zero or fewer seconds only cancels it.
  runtime_timer_.Stop();
  if (seconds <= 0) return;
  // Clamping keeps the millisecond count within int: at most 2147483 seconds, which is 2147483000
  // ms.
  constexpr int kLongest = std::numeric_limits<int>::max() / 1000;
  runtime_timer_.Start(std::min(seconds, kLongest) * 1000, [this] {
    if (runner_) runner_->RunTimed(runtime_script_);
  });
}

void MainWindow::ReportError(const std::string& text) {
  if (runner_) runner_->Report(text);
}

void MainWindow::RequestEnd() {
  services.pump().RequestQuit();
}

// What creating the window reads: the configuration, the game variables
// and the empty lists they fill.
void MainWindow::ReadStartupConfig() {
  config.Load(game.program_folder + game.game_name + ".ini");
  screen.SizeWindowArea();
  game.image_folder = game.program_folder;
  game.game_folder = game.program_folder;
  // The file list is fetched only when the configuration asks for it, and before the opening
  // picture named there is loaded.
  if (config.IsOn(kFetchFileList)) game_files.FetchFileList(SystemClock(services.pump()));
  screen.LoadPicture(config.Line(kOpeningPicture), *screen.controls.opening_picture);
  ReadGameVariables();
  // Resets the registers at the count that ReadGameVariables has just set.
  game.registers.Reset(game.registers.Count());
  screen.LoadExitButton("U-");
  screen.controls.window_area->ShowPage("Abertura");
  kept_line_95 = config.Line(kKept);
  game.language = config.Line(kLanguage);
  screen.controls.caption->SetText("");
  screen.controls.caption_shadow->SetText("");
}

void MainWindow::ReadGameVariables() {
  game.registers.SetCount(config.IntWithin(kRegisterCount, 0, Registers::kMaxCount));
  game.start_script = config.Line(kStartScript);
  script.name = config.Line(kCurrentScript);
  game.return_script = config.Line(kReturnScript);
  game.current_object = config.Line(kCurrentObject);
  game.current_location = config.Line(kCurrentLocation);
}

void MainWindow::ShowOpeningScreen() {
  screen.window.CenterOnScreen();
  screen.window.Show();
}

void MainWindow::OpeningDoubleClick() {
  // Only the first start counts; later double-clicks are ignored.
  if (game_started) return;
  if (!GameFileExists(game.program_folder + "start.scp") &&
      !GameFileExists(game.program_folder + "start.scx")) {
    // Without start.scp or start.scx there is nothing to run, so the player waits 200 ms and
    // quits.
    services.clock.Sleep(200);
    RequestEnd();
    return;
  }
  screen.window.Hide();
  try {
    StartGame();
  } catch (const PlatformError& e) {
    // Without its files there is no game to play: say which file, then end.
    screen.window.Show();
    ReportError(e.what());
    RequestEnd();
    return;
  }
  screen.controls.window_area->ShowPage(0);
  screen.controls.display_area->ShowPage(0);
  screen.controls.command_panel_area->ShowPage(0);
  screen.SetDisplayMode(screen.display_mode);
  // A game that starts on the monitor keeps the main window hidden.
  if (!screen.monitor.Shown()) screen.window.Show();
  // The game's first script is requested by name once the areas and the display mode are set.
  RunRequest("start", -1);
}

void MainWindow::StartGame() {
  game.game_folder = game.program_folder;
  game.image_folder = game.program_folder;
  game.game_folder_url = GameFolderUrl(game.game_folder);
  // A new start drops the pending scene click, the runtime timer and its script, and the trigger
  // state left from before.
  screen.pointer.state.scene_click_request.clear();
  StopRuntimeTimer();
  runtime_script_.clear();
  trigger_count = 0;
  trigger_script.clear();
  ReadGameFiles();
  // This is set only after ReadGameFiles returns, so a start that throws leaves exit writing only
  // the program folder's configuration.
  game_started = true;
  screen.controls.window_area->ShowPage(0);
  // The variables are read again so that they come from the configuration just loaded from the
  // game's files.
  ReadGameVariables();
  screen.LayOutForGameStart();
}

void MainWindow::ReadGameFiles() {
  config.Load(game_files.GameFile(game.game_name + ".ini"));
  game.registers.LoadValues(game_files.GameFile(game.game_name + ".rgs"));
  const std::string names = game_files.GameFile(game.game_name + ".nrg");
  // The register names file is optional, while the values are always loaded.
  if (GameFileExists(names)) game.registers.LoadNames(names);
  game.object_names = game_files.ReadLines(game.game_name + ".obz");
  SortObjectNames(game.object_names);
  // The server knows the object table by this spelling.
  game_files.FetchBeforeUse(game.game_name + ".Obx");
  // The table is fetched above under the .Obx spelling, then read through the game's own path for
  // .obx.
  game.objects = ReadValueFile(game.GameFile(".obx"));
}

void MainWindow::WriteFilesAtExit() {
  // Pads the configuration to 101 lines so that each line set below exists.
  config.PadTo(101);
  config.Set(kWindowLeft, std::to_string(screen.window.Left()));
  config.Set(kWindowTop, std::to_string(screen.window.Top()));
  config.Set(kGameName, game.game_name);
  config.Set(kRegisterCount, std::to_string(game.registers.Count()));
  config.Set(kStartScript, game.start_script);
  config.Set(kCurrentScript, script.name);
  config.Set(kReturnScript, game.return_script);
  config.Set(kCurrentObject, game.current_object);
  config.Set(kCurrentLocation, game.current_location);
  config.Set(kWindowAreaWidth, std::to_string(screen.controls.window_area->Width()));
  config.Set(kWindowAreaHeight, std::to_string(screen.controls.window_area->Height()));
  config.Set(kKept, kept_line_95);
  SaveBatch save;
  // The program folder's configuration is written in every case, whether or not the game has
  // started.
  save.Write([&] { config.Save(game.program_folder + game.game_name + ".ini"); });
  // Before a game has started nothing was read from its files, so writing
  // them would replace the saved game with empty registers and objects.
  if (game_started) {
    save.Write([&] { config.Save(game.GameFile(".ini")); });
    // Empty registers, objects or names are skipped so that they cannot replace saved files; the
    // names file is written regardless.
    if (!game.registers.Values().empty())
      save.Write([&] { game.registers.SaveValues(game.GameFile(".rgs")); });
    if (!game.objects.empty())
      save.Write([&] { WriteValueFile(game.GameFile(".obx"), game.objects); });
    if (!game.object_names.empty())
      save.Write([&] { WriteLineFile(game.GameFile(".obz"), game.object_names); });
    save.Write([&] { game.registers.SaveNames(game.GameFile(".nrg")); });
  }
  save.Finish();
}

}  // namespace velora
