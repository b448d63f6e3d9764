#include "app/main_window.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "script/interpreter.h"
#include "view/text_markers.h"
#include "world/object_table.h"

namespace velora {

template <class T, class... Args>
T* MainWindow::Make(Args&&... args) {
  auto control = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = control.get();
  owned_.push_back(std::move(control));
  return raw;
}

MainWindow::MainWindow(const GameLocation& location, const Services& services)
    : services(services),
      game_files(services.http, services.game_server, config, location.game_name, game.game_folder,
                 game.image_folder) {
  game.program_folder = location.program_folder;
  game.game_name = location.game_name;
  game.player_code = PlayerCode(VolumeSerialNumber(game.program_folder));
  BuildControls();
  game.registers.SetCount(250);
  display_area->ShowPage("1");
  ReadStartupConfig();
}

MainWindow::~MainWindow() = default;

MainWindow& Main(Interpreter& line) {
  return static_cast<MainWindow&>(line.host);
}

void MainWindow::ShowParagraph(const std::string& text) {
  page().AddParagraph(text);
}

std::string MainWindow::MarkersReplaced(const std::string& text, bool line_breaks) const {
  return ReplaceMarkers(text, display_mode, line_breaks);
}

std::string MainWindow::TakePressedName() {
  std::string pressed = button_name.empty() ? held_key : button_name;
  button_name.clear();
  held_key.clear();
  return pressed;
}

// The controls in their initial places; the configuration moves most of them.
void MainWindow::BuildControls() {
  window.SetCaption(game.game_name);
  window.on_close = [this] {
    if (request_end) request_end();
  };
  window_area = Make<Notebook>(&window);
  window_area->SetBounds(0, 0, 900, 420);
  Panel* game_page = window_area->AddPage("Default");
  Panel* opening_page = window_area->AddPage("Abertura");
  Panel* hidden_page = window_area->AddPage("Imagens");

  backdrop = Make<ImageControl>(game_page);
  backdrop->SetBounds(0, 0, 900, 420);
  backdrop->SetStretch(true);

  opening_picture = Make<ImageControl>(opening_page);
  opening_picture->SetBounds(0, 0, 900, 420);
  opening_picture->on_double_click = [this](const MouseEvent&) { OpeningDoubleClick(); };

  display_area = Make<Notebook>(game_page);
  display_area->SetBounds(39, 36, 596, 323);
  Panel* picture_page = display_area->AddPage("1");
  Panel* text_tab = display_area->AddPage("0");
  for (const char* name : {"2", "Mapa", "3", "Down"}) display_area->AddPage(name);

  scene_panel = Make<Panel>(picture_page);
  scene_panel->SetBounds(0, 0, 596, 271);
  scene = Make<ImageControl>(scene_panel);
  scene->SetBounds(0, 0, 596, 271);
  scene->SetStretch(true);
  caption = Make<Label>(scene_panel);
  caption->SetBounds(70, 224, 113, 27);
  caption_shadow = Make<Label>(scene_panel);
  caption_shadow->SetBounds(75, 234, 113, 27);
  for (Label* label : {caption_shadow, caption}) {
    label->SetTransparent(true);
    label->SetWordWrap(true);
  }
  message_line = Make<Memo>(picture_page);
  message_line->SetBounds(5, 276, 586, 42);
  message_line->SetReadOnly(true);

  top_bar = Make<Label>(text_tab);
  top_bar->SetBounds(5, 5, 586, 10);
  text_page = Make<Memo>(text_tab);
  text_page->SetBounds(5, 5, 586, 313);
  text_page->SetReadOnly(true);
  text_page->SetPageRows(true);
  text_page->on_mouse_down = [this](const MouseEvent& e) { TextPageDown(e); };
  text_page->on_mouse_up = [this](const MouseEvent& e) { TextPageUp(e); };

  command_panel_area = Make<Notebook>(game_page);
  command_panel_area->SetBounds(675, 45, 210, 266);
  command_panel = Make<ImageControl>(command_panel_area->AddPage("0"));
  command_panel->SetAutoSize(true);

  command_line = Make<EditLine>(game_page);
  command_line->SetBounds(65, 382, 660, 30);
  command_line->SetUpperCase(true);

  exit_button = Make<ImageControl>(game_page);
  exit_button->SetPosition(760, 365);
  exit_button->SetAutoSize(true);
  exit_button->SetTransparent(true);
  exit_button->on_mouse_down = [this](const MouseEvent&) {
    LoadExitButton("D-");
    services.audio.PlaySound("clk0a.wav");
  };
  exit_button->on_mouse_up = [this](const MouseEvent&) {
    LoadExitButton("U-");
    services.audio.PlaySound("clk0b.wav");
    services.clock.Sleep(200);
    if (request_end) request_end();
  };
  exit_caption = Make<Label>(game_page);
  exit_caption->SetPosition(805, 368);
  exit_caption->SetTransparent(true);
  exit_caption->SetText("Encerrar");

  RegisterSurfaces();

  staging = Make<ImageControl>(hidden_page);
  hud_image = Make<ImageControl>(hidden_page);
}

// The scene and the panel are drawn on backing bitmaps and presented; the
// backdrop and the opening picture show the pointing hand off their areas
// and drag the window.
void MainWindow::RegisterSurfaces() {
  surfaces.Add({.name = "tel",
                .image = scene,
                .canvas = &scene_backing,
                .group = AreaGroup::Scene,
                .scene_rules = true});
  surfaces.Add(
      {.name = "fnc", .image = command_panel, .canvas = &panel_backing, .group = AreaGroup::Panel});
  surfaces.Add({.name = "pan",
                .image = backdrop,
                .canvas = &backdrop->Picture(),
                .group = AreaGroup::Backdrop,
                .idle_cursor = 4,
                .drags_window = true});
  surfaces.Add({.image = opening_picture,
                .canvas = &opening_picture->Picture(),
                .group = AreaGroup::Backdrop,
                .idle_cursor = 4,
                .drags_window = true,
                .holds_cursor = true});
  for (const Surface& surface : surfaces) pointer.Attach(surface);
}

void MainWindow::LoadExitButton(const std::string& prefix) {
  LoadPicture(prefix + exit_button_picture, *exit_button);
}

// What creating the window reads: the configuration, the game variables
// and the empty lists they fill.
void MainWindow::ReadStartupConfig() {
  config.Load(game.program_folder + game.game_name + ".ini");
  SizeWindowArea();
  game.image_folder = game.program_folder;
  game.game_folder = game.program_folder;
  if (config.IsOn(104)) game_files.FetchFileList();
  LoadPicture(config.Line(13), *opening_picture);
  ReadGameVariables();
  game.registers.Reset(game.registers.Count());
  LoadExitButton("U-");
  window_area->ShowPage("Abertura");
  kept_line_95 = config.Line(95);
  game.language = config.Line(79);
  caption->SetText("");
  caption_shadow->SetText("");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void MainWindow::SizeWindowArea() {
  const int width = config.Int(11), height = config.Int(12);
  window_area->SetSize(width, height);
  window.SetClientSize(width, height);
  backdrop->SetSize(width, height);
  opening_picture->SetSize(width, height);
}

void MainWindow::ReadGameVariables() {
  game.registers.SetCount(config.IntWithin(5, 0, Registers::kMaxCount));
  game.start_script = config.Line(6);
  script.name = config.Line(7);
  game.return_script = config.Line(8);
  game.current_object = config.Line(9);
  game.current_location = config.Line(10);
}

void MainWindow::ShowOpeningScreen() {
  window.CenterOnScreen();
  window.Show();
}

void MainWindow::OpeningDoubleClick() {
  if (game_started) return;
  if (!GameFileExists(game.program_folder + "start.scp") &&
      !GameFileExists(game.program_folder + "start.scx")) {
    services.clock.Sleep(200);
    if (request_end) request_end();
    return;
  }
  window.Hide();
  try {
    StartGame();
  } catch (const PlatformError& e) {
    // Without its files there is no game to play: say which file, then end.
    window.Show();
    if (report_error) report_error(e.what());
    if (request_end) request_end();
    return;
  }
  window_area->ShowPage(0);
  display_area->ShowPage(0);
  command_panel_area->ShowPage(0);
  SetDisplayMode(display_mode);
  window.Show();
  if (run_request) run_request("start", -1);
}

void MainWindow::StartGame() {
  game.game_folder = game.program_folder;
  game.image_folder = game.program_folder;
  game.game_folder_url = GameFolderUrl(game.game_folder);
  scene_click_request.clear();
  ReadGameFiles();
  game_started = true;
  ApplyGameStartLayout();
}

void MainWindow::ReadGameFiles() {
  config.Load(game_files.GameFile(game.game_name + ".ini"));
  game.registers.LoadValues(game_files.GameFile(game.game_name + ".rgs"));
  const std::string names = game_files.GameFile(game.game_name + ".nrg");
  if (GameFileExists(names)) game.registers.LoadNames(names);
  game.object_names = game_files.ReadLines(game.game_name + ".obz");
  SortObjectNames(game.object_names);
  // The server knows the object table by this spelling.
  game_files.FetchBeforeUse(game.game_name + ".Obx");
  game.objects = ReadLineFile(game.GameFile(".obx"));
}

void MainWindow::WriteFilesAtExit() {
  config.PadTo(101);
  config.Set(0, std::to_string(window.Left()));
  config.Set(1, std::to_string(window.Top()));
  config.Set(4, game.game_name);
  config.Set(5, std::to_string(game.registers.Count()));
  config.Set(6, game.start_script);
  config.Set(7, script.name);
  config.Set(8, game.return_script);
  config.Set(9, game.current_object);
  config.Set(10, game.current_location);
  config.Set(11, std::to_string(window_area->Width()));
  config.Set(12, std::to_string(window_area->Height()));
  config.Set(95, kept_line_95);
  SaveBatch save;
  save.Write([&] { config.Save(game.program_folder + game.game_name + ".ini"); });
  // Before a game has started nothing was read from its files, so writing
  // them would replace the saved game with empty registers and objects.
  if (game_started) {
    save.Write([&] { config.Save(game.GameFile(".ini")); });
    if (!game.registers.Values().empty())
      save.Write([&] { game.registers.SaveValues(game.GameFile(".rgs")); });
    if (!game.objects.empty())
      save.Write([&] { WriteLineFile(game.GameFile(".obx"), game.objects); });
    if (!game.object_names.empty())
      save.Write([&] { WriteLineFile(game.GameFile(".obz"), game.object_names); });
    save.Write([&] { game.registers.SaveNames(game.GameFile(".nrg")); });
  }
  save.Finish();
}

}  // namespace velora
