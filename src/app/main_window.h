#pragma once
// The main window: it owns the game state, the script state of the main
// interpreter, the configuration table and the screen's controls, and is
// the host the script layer's commands ask for files, pages and the world.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config_table.h"
#include "app/game_file_reader.h"
#include "app/game_location.h"
#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "script/display_mode.h"
#include "script/game_state.h"
#include "script/script_cache.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "view/areas.h"
#include "view/pages.h"
#include "view/pointer.h"
#include "view/surfaces.h"
#include "view/text_style.h"

namespace velora {

// A fresh 24-bit surface of the given size in the background colour.
void ResetSurface(Bitmap& bitmap, int width, int height, Color background);

class Interpreter;

class MainWindow : public ScriptHost {
 public:
  // Reads the configuration and shows nothing yet.
  MainWindow(const GameLocation& location, const Services& services);
  ~MainWindow() override;

  // The opening screen: the borderless window, centred, on page "Abertura".
  void ShowOpeningScreen();
  // Game start (after the double-click): reads the game files and lays the
  // screen out from the configuration. Throws PlatformError naming a file.
  void StartGame();
  // At the end: writes the configuration and, once a game has started, its
  // files; every one that can be, then one PlatformError listing the others.
  void WriteFilesAtExit();

  void LoadPicture(const std::string& name, ImageControl& target);
  void LoadArcadePicture(const std::string& name, ImageControl& target);
  void LoadArcadePicture(const std::string& name, Bitmap& target);
  // Enters the mode's page, the current page from then on.
  void SetDisplayMode(DisplayMode mode);
  Page& page() { return pages.Of(display_mode); }
  // Word-wrapped text with "@label|request" links, drawn onto a surface;
  // links become areas of the surface's group.
  struct BoxText {
    std::string text, colour, background, style;
    int size = 0, x = -1, y = -1, width = 0, height = 0;
  };
  void DrawBoxText(const BoxText& box, const Surface& target);
  // A picture drawn onto a surface, stretched unless it has the size asked for.
  void DrawPicture(const std::string& name, int x, const Surface& target, int height, int width,
                   int y);
  // Cuts the window to the backdrop's non-magenta pixels (unless line 93 is "*").
  void ApplyWindowShape();
  // The exit button's picture: "U-" up, "D-" pressed.
  void LoadExitButton(const std::string& prefix);
  // Shows the scene backing bitmap on the scene image.
  void PresentScene();
  void TextPageDown(const MouseEvent& e);
  void TextPageUp(const MouseEvent& e);
  // A released area's request: a label of the current script (scene only),
  // a web address, or a request for the runner.
  void RunAreaRequest(const std::string& request, bool labels_allowed);
  // A text paragraph of a script, shown where the display mode shows text.
  void ShowParagraph(const std::string& text) override;

  // Scripts in the game folder. A run loads plain or scrambled as the game
  // is set up; the other loaders read plain scripts only. Reading throws
  // PlatformError.
  bool ScriptExists(const std::string& name, const char* extension) const override;
  void LoadScriptForRun(const std::string& name);
  void LoadPlainScript(const std::string& name) override;
  // Rebuilds object records from ".obj" files: one object, or all ("todos"
  // or empty); then writes the ".obx". A missing or short file throws.
  void ReloadObjects(const std::string& which) override;
  // Exit and place aliases in a request (the locations' own names for them).
  std::string ResolveAlias(const std::string& request) const override;
  Clock& ScriptClock() override { return services.clock; }
  DisplayMode CurrentDisplayMode() const override { return display_mode; }
  std::string MarkersReplaced(const std::string& text, bool line_breaks = true) const override;
  std::string TakePressedName() override;

  GameState game;
  ScriptState script;  // of the main interpreter
  ConfigTable config;
  // The platform services the application handed in.
  const Services services;
  GameFileReader game_files;
  // The display mode (game variable "Modelo").
  DisplayMode display_mode = DisplayMode::kScene;
  Pages pages{*this};
  std::string kept_line_95;
  std::string text_store;          // the hidden memo of text lines ("$" in box text)
  int text_x = 0, text_y = 0;      // the text position on the text box canvas
  double monitor_scale = 1.0;      // how much display mode "4" enlarges game coordinates
  std::string alignment = "left";  // of captions and the answer box
  std::string exit_button_picture = "bot1.bmp";  // the exit button's "U-"/"D-" name
  int link_underline_offset = 0;                 // text box settings that links also use
  int link_underline_size = 1;
  int line_spacing = 0;
  bool hud_on = false;
  int hud_x = 0, hud_y = 0;
  AreaTable areas;
  int hovered_area = -1;
  int click_offset_x = 0, click_offset_y = 0;
  bool dragging = false;
  int drag_x = 0, drag_y = 0;
  bool auto_clear = true;
  TextStyle text_style;

  std::vector<std::string> html_document;
  bool game_started = false;

  // ---- the runner's state
  int trigger_count = 0;
  std::string trigger_script;
  int last_press_x = 0, last_press_y = 0;  // of the last pointer press
  Color scene_pen_brush = 0;
  std::string scene_click_request;  // a press anywhere on the scene runs it
  std::string held_key;             // name of a key held down, for "stop"
  std::string button_name;          // "btlf", "btmd" or "btrg" after a press, for "stop"

  // ---- the window and its controls, by the names scripts and layouts use
  TopWindow window;
  Notebook* window_area;   // window area: "Default", "Abertura", "Imagens"
  ImageControl* backdrop;  // backdrop
  ImageControl* opening_picture;
  Notebook* display_area;  // display area: "1", "0", "2", "Mapa", "3", "Down"
  Panel* scene_panel;
  ImageControl* scene;
  Memo* message_line;
  Label* caption;
  Label* caption_shadow;
  Label* top_bar;
  Memo* text_page;
  Notebook* command_panel_area;
  ImageControl* command_panel;
  EditLine* command_line;
  ImageControl* exit_button;
  Label* exit_caption;
  ImageControl* staging;
  ImageControl* hud_image;
  Bitmap scene_backing;
  Bitmap panel_backing;
  // The scene, the command panel, the backdrop and the opening picture.
  SurfaceTable surfaces;
  PointerHandler pointer{*this, window};

  // ---- hooks filled by the parts built on top of this one
  // Runs a request (the script runner); the double-click hands it "start".
  std::function<void(const std::string& request, int start_line)> run_request;
  // The general error report.
  std::function<void(const std::string& text)> report_error;
  // Ends the player: running scripts stop and the game's files are written.
  std::function<void()> request_end;

 private:
  void BuildControls();
  void RegisterSurfaces();
  void ReadStartupConfig();
  void ReadGameVariables();
  void ReadGameFiles();
  void ApplyGameStartLayout();
  void OpeningDoubleClick();
  void SizeWindowArea();
  std::vector<std::unique_ptr<Control>> owned_;
  ScriptCache script_files_;
  template <class T, class... Args>
  T* Make(Args&&... args);
};

// The main window a main-game command runs in: the host of the main interpreter.
MainWindow& Main(Interpreter& line);

}  // namespace velora
