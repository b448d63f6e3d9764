/*
 * Builds the main window's controls and carries the game from start-up to shutdown. The
 * constructor builds the controls, then reads the program folder's configuration for the opening
 * screen. A double-click on the opening picture reads the game's files and lays the screen out
 * from the game's own configuration. FormDestroy writes the configuration back and, once a game
 * has started, the game files. Every hook is tested before it is called, so an unfilled hook is
 * skipped.
 */
#include "app/form1.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/application.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "world/object_table.h"

namespace velora {

// owned_ keeps each control alive for the form's lifetime; the returned pointer is what the named
// members hold.
template <class T, class... Args>
T* TForm1::Make(Args&&... args) {
  auto control = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = control.get();
  owned_.push_back(std::move(control));
  return raw;
}

TForm1::TForm1(const GameLocation& location) {
  program_folder = location.program_folder;
  game_name = location.game_name;
  player_code = PlayerCode(VolumeSerialNumber(program_folder));
  BuildControls();
  registers.SetCount(250);
  Abok1->ShowPage("1");
  ReadStartupConfig();
}

TForm1::~TForm1() = default;

// The controls in their initial places; the configuration moves most of them.
void TForm1::BuildControls() {
  window.SetCaption(game_name);
  // Closing the window only asks to end, through request_end.
  window.on_close = [this] {
    if (request_end) request_end();
  };
  Abok0 = Make<Notebook>(&window);
  Abok0->SetBounds(0, 0, 900, 420);
  Panel* game_page = Abok0->AddPage("Default");
  Panel* opening_page = Abok0->AddPage("Abertura");
  Panel* hidden_page = Abok0->AddPage("Imagens");

  Imp = Make<ImageControl>(game_page);
  Imp->SetBounds(0, 0, 900, 420);
  Imp->SetStretch(true);

  TelAber = Make<ImageControl>(opening_page);
  TelAber->SetBounds(0, 0, 900, 420);
  TelAber->on_double_click = [this](const MouseEvent&) { OpeningDoubleClick(); };

  // Pages are added in order, so page index 0 is "1", the picture page, which the game start shows
  // with ShowPage(0).
  Abok1 = Make<Notebook>(game_page);
  Abok1->SetBounds(39, 36, 596, 323);
  Panel* picture_page = Abok1->AddPage("1");
  Panel* text_page = Abok1->AddPage("0");
  for (const char* name : {"2", "Mapa", "3", "Down"}) Abok1->AddPage(name);

  PanTel = Make<Panel>(picture_page);
  PanTel->SetBounds(0, 0, 596, 271);
  Tela = Make<ImageControl>(PanTel);
  Tela->SetBounds(0, 0, 596, 271);
  Tela->SetStretch(true);
  Legda = Make<Label>(PanTel);
  Legda->SetBounds(70, 224, 113, 27);
  Sombra = Make<Label>(PanTel);
  Sombra->SetBounds(75, 234, 113, 27);
  for (Label* caption : {Sombra, Legda}) {
    caption->SetTransparent(true);
    caption->SetWordWrap(true);
  }
  Msg = Make<Memo>(picture_page);
  Msg->SetBounds(5, 276, 586, 42);
  Msg->SetReadOnly(true);

  BarraTop = Make<Label>(text_page);
  BarraTop->SetBounds(5, 5, 586, 10);
  MsgMd0 = Make<Memo>(text_page);
  MsgMd0->SetBounds(5, 5, 586, 313);
  MsgMd0->SetReadOnly(true);
  MsgMd0->on_mouse_down = [this](const MouseEvent& e) { TextPageDown(e); };
  MsgMd0->on_mouse_up = [this](const MouseEvent& e) { TextPageUp(e); };

  Abok2 = Make<Notebook>(game_page);
  Abok2->SetBounds(675, 45, 210, 266);
  TelCmd = Make<ImageControl>(Abok2->AddPage("0"));
  TelCmd->SetAutoSize(true);

  Input = Make<EditLine>(game_page);
  Input->SetBounds(65, 382, 660, 30);
  Input->SetUpperCase(true);

  btFim = Make<ImageControl>(game_page);
  btFim->SetPosition(760, 365);
  btFim->SetAutoSize(true);
  btFim->SetTransparent(true);
  // Pressing swaps in the "D-" picture and plays one click. Releasing swaps back to "U-", plays
  // the other click, waits 200 ms and then asks to end.
  btFim->on_mouse_down = [this](const MouseEvent&) {
    LoadExitButton("D-");
    if (play_sound) play_sound("clk0a.wav");
  };
  btFim->on_mouse_up = [this](const MouseEvent&) {
    LoadExitButton("U-");
    if (play_sound) play_sound("clk0b.wav");
    SleepMs(200);
    if (request_end) request_end();
  };
  lbFim = Make<Label>(game_page);
  lbFim->SetPosition(805, 368);
  lbFim->SetTransparent(true);
  lbFim->SetText("Encerrar");

  // Pointer events from all four surfaces go to the same handlers, together with the surface that
  // received them.
  for (ImageControl* surface : {Tela, TelCmd, Imp, TelAber}) {
    surface->on_mouse_move = [this, surface](const MouseEvent& e) { PointerMove(*surface, e); };
    surface->on_mouse_down = [this, surface](const MouseEvent& e) { PointerDown(*surface, e); };
    surface->on_mouse_up = [this, surface](const MouseEvent& e) { PointerUp(*surface, e); };
  }

  BufShp = Make<ImageControl>(hidden_page);
  Hud = Make<ImageControl>(hidden_page);
}

void TForm1::LoadExitButton(const std::string& prefix) {
  LoadPicture(prefix + exit_button_picture, *btFim);
}

// FormCreate steps 3 to 11.
void TForm1::ReadStartupConfig() {
  config.Load(program_folder + game_name + ".ini");
  if (config.IsOn(104) && fetch_server_file) fetch_server_file("");
  SizeWindowArea();
  image_folder = program_folder;
  game_folder = program_folder;
  LoadPicture(config.Line(13), *TelAber);
  ReadGameVariables();
  registers.Reset(registers.Count());
  LoadExitButton("U-");
  Abok0->ShowPage("Abertura");
  kept_line_95 = config.Line(95);
  language = config.Line(79);
  Legda->SetText("");
  Sombra->SetText("");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void TForm1::SizeWindowArea() {
  const int width = config.Int(11), height = config.Int(12);
  Abok0->SetSize(width, height);
  window.SetClientSize(width, height);
  Imp->SetSize(width, height);
  TelAber->SetSize(width, height);
}

void TForm1::ReadGameVariables() {
  registers.SetCount(config.IntWithin(5, 0, Registers::kMaxCount));
  ini_scp = config.Line(6);
  script = config.Line(7);
  ret_scp = config.Line(8);
  objeto = config.Line(9);
  posic = config.Line(10);
}

void TForm1::ShowOpeningScreen() {
  window.CenterOnScreen();
  window.Show();
}

void TForm1::OpeningDoubleClick() {
  if (game_started) return;
  if (!GameFileExists(program_folder + "start.scp") &&
      !GameFileExists(program_folder + "start.scx")) {
    SleepMs(200);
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
  Abok0->ShowPage(0);
  Abok1->ShowPage(0);
  Abok2->ShowPage(0);
  SetDisplayMode(config.Line(26));
  window.Show();
  if (run_request) run_request("start", -1);
}

void TForm1::StartGame() {
  game_folder = program_folder;
  image_folder = program_folder;
  game_folder_url = GameFolderUrl(game_folder);
  scene_click_request.clear();
  ReadGameFiles();
  // Set before the layout, so a layout that throws still leaves the game counted as started and
  // FormDestroy writes back the files that were read.
  game_started = true;
  ApplyGameStartLayout();
}

void TForm1::ReadGameFiles() {
  auto fetch = [this](const std::string& name) {
    if (config.IsOn(103) && fetch_server_file) fetch_server_file(name);
  };
  fetch(game_name + ".ini");
  config.Load(GameFile(".ini"));
  fetch(game_name + ".rgs");
  registers.LoadValues(GameFile(".rgs"));
  fetch(game_name + ".nrg");
  if (GameFileExists(GameFile(".nrg"))) registers.LoadNames(GameFile(".nrg"));
  fetch(game_name + ".obz");
  object_names = ReadLineFile(GameFile(".obz"));
  SortObjectNames(object_names);
  fetch(game_name + ".Obx");
  objects = ReadLineFile(GameFile(".obx"));
}

void TForm1::FormDestroy() {
  // Set ignores lines the table lacks, so the table is padded first, letting Set reach every line
  // up to 100.
  config.PadTo(101);
  config.Set(0, std::to_string(window.Left()));
  config.Set(1, std::to_string(window.Top()));
  config.Set(4, game_name);
  config.Set(5, std::to_string(registers.Count()));
  config.Set(6, ini_scp);
  config.Set(7, script);
  config.Set(8, ret_scp);
  config.Set(9, objeto);
  config.Set(10, posic);
  config.Set(11, std::to_string(Abok0->Width()));
  config.Set(12, std::to_string(Abok0->Height()));
  config.Set(95, kept_line_95);
  SaveBatch save;
  save.Write([&] { config.Save(program_folder + game_name + ".ini"); });
  // Before a game has started nothing was read from its files, so writing
  // them would replace the saved game with empty registers and objects.
  if (game_started) {
    save.Write([&] { config.Save(GameFile(".ini")); });
    // Empty register values, objects and object names are not written, which leaves the files on
    // disk as they were; the names file is always written.
    if (!registers.Values().empty()) save.Write([&] { registers.SaveValues(GameFile(".rgs")); });
    if (!objects.empty()) save.Write([&] { WriteLineFile(GameFile(".obx"), objects); });
    if (!object_names.empty()) save.Write([&] { WriteLineFile(GameFile(".obz"), object_names); });
    save.Write([&] { registers.SaveNames(GameFile(".nrg")); });
  }
  save.Finish();
}

}  // namespace velora
