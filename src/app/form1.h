#pragma once
// The main window and the game state it holds for every other part: the
// folders and names of the game, the configuration table, the game
// variables, the registers, the script being run and the screen's controls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config_table.h"
#include "app/game_location.h"
#include "platform/bitmap.h"
#include "platform/controls.h"
#include "script/registers.h"
#include "script/script_lines.h"
#include "view/text_style.h"

namespace velora {

class TForm1 {
 public:
  // FormCreate: reads the configuration and shows nothing yet.
  explicit TForm1(const GameLocation& location);
  ~TForm1();

  // The opening screen: the borderless window, centred, on page "Abertura".
  void ShowOpeningScreen();
  // Game start (after the double-click): reads the game files and lays the
  // screen out from the configuration. Throws PlatformError naming a file.
  void StartGame();
  // FormDestroy: writes the configuration and, once a game has started, its files.
  void FormDestroy();

  void LoadPicture(const std::string& name, ImageControl& target);
  void LoadArcadePicture(const std::string& name, ImageControl& target);
  void LoadArcadePicture(const std::string& name, Bitmap& target);
  void SetDisplayMode(const std::string& mode);

  // Game file paths, named after the game in the game folder.
  std::string GameFile(const std::string& extension) const {
    return game_folder + game_name + extension;
  }

  // ---- fixed at start-up
  std::string program_folder;  // ends in "/"
  std::string game_name;
  std::string player_code;
  // ---- the game's folders
  std::string game_folder;
  std::string image_folder;
  std::string game_folder_url;

  ConfigTable config;
  // Game variables; "Modelo" is the display mode.
  std::string script = "start", ini_scp = "start", ret_scp = "start", objeto, posic;
  std::string modelo = "1";
  std::string language;
  std::string kept_line_95;
  bool auto_clear = true;
  std::string request_log_name;
  TextStyle text_style;

  Registers registers;
  ScriptLines script_lines;
  int line_index = 0;
  std::vector<std::string> objects;       // ".obx" lines
  std::vector<std::string> object_names;  // ".obz" lines, sorted
  std::vector<std::string> html_document;
  bool game_started = false;

  // ---- the window and its controls, by the names scripts and layouts use
  TopWindow window;
  Notebook* Abok0;    // window area: "Default", "Abertura", "Imagens"
  ImageControl* Imp;  // backdrop
  ImageControl* TelAber;
  Notebook* Abok1;  // display area: "1", "0", "2", "Mapa", "3", "Down"
  Panel* PanTel;
  ImageControl* Tela;
  Memo* Msg;
  Label* Legda;
  Label* Sombra;
  Label* BarraTop;
  Memo* MsgMd0;
  Notebook* Abok2;
  ImageControl* TelCmd;
  EditLine* Input;
  ImageControl* btFim;
  Label* lbFim;
  ImageControl* BufShp;
  ImageControl* Hud;
  Bitmap scene_backing;
  Bitmap panel_backing;

  // ---- hooks filled by the parts built on top of this one
  // Runs a request (the script runner); the double-click hands it "start".
  std::function<void(const std::string& request, int start_line)> run_request;
  // Fetches a game file from the game server before use; inert until there is one.
  std::function<void(const std::string& name)> fetch_server_file;
  // Plays a sound file.
  std::function<void(const std::string& name)> play_sound;
  // The general error report.
  std::function<void(const std::string& text)> report_error;
  // Called when the player should end, after the current run.
  std::function<void()> request_end;

 private:
  void BuildControls();
  void ReadStartupConfig();
  void ReadGameVariables();
  void ReadGameFiles();
  void ApplyGameStartLayout();
  void OpeningDoubleClick();
  void SizeWindowArea();
  void LoadExitButton(const std::string& prefix);
  std::vector<std::unique_ptr<Control>> owned_;
  template <class T, class... Args>
  T* Make(Args&&... args);
};

}  // namespace velora
