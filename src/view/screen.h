#pragma once
// The screen: the main window and its controls, the backing bitmaps and the
// surfaces drawn on, the pages of the display modes, the pointer and the
// settings text and links share. The main window owns one; the view
// commands find it through the host they run in.
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "script/config_table.h"
#include "script/display_mode.h"
#include "script/game_file_reader.h"
#include "script/game_state.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "view/keyboard.h"
#include "view/map_view.h"
#include "view/monitor_window.h"
#include "view/pages.h"
#include "view/panorama_viewer.h"
#include "view/pointer.h"
#include "view/presenter.h"
#include "view/rain.h"
#include "view/scroll_viewer.h"
#include "view/surfaces.h"
#include "view/text_style.h"
#include "view/window_kit.h"

namespace velora {

class Interpreter;

// A fresh 24-bit surface of the given size in the background colour; one
// that is so already is left as it is.
void ResetSurface(Bitmap& bitmap, int width, int height, Color background);

// What text, links, captions and drawing read, set from the configuration
// and by the commands that change them.
struct ScreenSettings {
  std::string text_store;          // the hidden memo of text lines ("$" in box text)
  int text_x = 0, text_y = 0;      // the text position on the text box canvas
  double monitor_scale = 1.0;      // how much display mode "4" enlarges game coordinates
  std::string alignment = "left";  // of captions, the answer box and the scroll viewer
  std::string exit_button_picture = "bot1.bmp";  // the exit button's "U-"/"D-" name
  TextBoxSettings text_box;                      // margins and links, reset at a script's start
  // Where the scroll viewer's answer box sits from its line, kept from run to run.
  int input_x_offset = 0, input_y_offset = 0;
  Color monitor_bar_colour = 0;  // the bars beside the monitor's picture ("borda4=")
  bool hud_on = false;
  int hud_x = 0, hud_y = 0;
  bool auto_clear = true;
  TextStyle text_style;
  // The drawing commands' plot cell, and their pixel size, also the pen's width.
  int plot_width = 5, plot_height = 5, pixel_size = 1;
};

// The main window's controls, by the names scripts and layouts use.
struct MainControls {
  Notebook* window_area = nullptr;   // window area: "Default", "Abertura", "Imagens"
  ImageControl* backdrop = nullptr;  // backdrop
  ImageControl* opening_picture = nullptr;
  Notebook* display_area = nullptr;  // display area: "1", "0", "2", "Mapa", "3", "Down"
  Panel* scene_panel = nullptr;
  ImageControl* scene = nullptr;
  Memo* message_line = nullptr;
  Label* caption = nullptr;
  Label* caption_shadow = nullptr;
  Label* top_bar = nullptr;
  Memo* text_page = nullptr;
  ScrollBox* text_box = nullptr;           // the text box page's scroll box
  ImageControl* text_box_image = nullptr;  // what it shows of the text box canvas
  Notebook* command_panel_area = nullptr;
  ImageControl* command_panel = nullptr;
  EditLine* command_line = nullptr;
  Memo* answer_box = nullptr;
  ImageControl* exit_button = nullptr;
  Label* exit_caption = nullptr;
  ImageControl* staging = nullptr;
  ImageControl* hud_image = nullptr;
};

// The bitmaps the scene and the command panel are drawn on; the end of a
// run presents them.
struct Backings {
  Bitmap scene;
  Bitmap panel;
  Bitmap text_box;  // the text box page's canvas, which grows with its text
};

class Screen : private KitOwner {
 public:
  // Builds the controls in their initial places; everything handed in
  // outlives the screen.
  Screen(const ConfigTable& config, GameFileReader& files, const Services& services,
         GameState& game, ScriptState& script, PlayerHost& player);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // The window and the pictures at their configured size.
  void SizeWindowArea();
  // Every control placed, sized and coloured from the configuration, as a
  // game start leaves them.
  void LayOutForGameStart();

  void LoadPicture(const std::string& name, ImageControl& target);
  void LoadArcadePicture(const std::string& name, ImageControl& target);
  void LoadArcadePicture(const std::string& name, Bitmap& target);
  // Enters the mode's page, the current page from then on.
  void SetDisplayMode(DisplayMode mode);
  Page& page() { return pages.Of(display_mode); }
  const Page& page() const { return pages.Of(display_mode); }
  // The text markers replaced as the current page shows them.
  std::string MarkersReplaced(const std::string& text, bool line_breaks = true) const;
  // Scene drawing and the scene's settings wait for the scene's page.
  bool SceneShown() const { return page().ShowsScene(); }
  // Word-wrapped text with "@label|request" links, drawn onto a surface;
  // links become areas of the surface's group.
  using BoxText = velora::BoxText;
  void DrawBoxText(const BoxText& box, const Surface& target);
  // Each object's picture stretched over its cell, which becomes an area
  // of the surface's group running the object's name.
  void DrawObjectGrid(const ObjectGrid& grid, const Surface& target);
  // A picture drawn onto a surface, stretched unless it has the size asked
  // for; a width or height of 0 is the picture's own.
  void DrawPicture(const std::string& name, const Surface& target, Rect place);
  // Cuts the window to the backdrop's non-magenta pixels (unless the
  // configuration keeps it rectangular).
  void ApplyWindowShape();
  // A click's sound, named from the game folder as the sound commands name
  // theirs; a name that would leave it plays nothing.
  void PlayClickSound(const std::string& name) override;
  // The exit button's picture: "U-" up, "D-" pressed.
  void LoadExitButton(const std::string& prefix);
  // Shows the scene backing bitmap on the scene image.
  void PresentScene();
  // What a script's start resets: the rain, the answer box, the game page, the areas
  // of every group, the pointer over the scene, the text style, captions,
  // and the current page's own reset.
  void ResetAtScriptStart();
  // The end of a run: the heads-up picture over the scene, the page and the
  // command panel presented.
  void PresentRun();
  // After a run, the keyboard goes back to the command line the page shows.
  void FocusCommandLine();
  // Where the pointer was last pressed, on any surface or the text page.
  Point LastPress() const { return {pointer.state.last_press_x, pointer.state.last_press_y}; }
  void TextPageDown(const MouseEvent& e);
  void TextPageUp(const MouseEvent& e);
  // The text box canvas at least `height` high, grown in the background colour.
  void GrowTextBoxCanvas(int64_t height);

  // ---- what the screen reads and whom it asks
  const ConfigTable& config;
  GameFileReader& files;
  const Services& services;
  GameState& game;
  ScriptState& script;  // of the main interpreter, whose requests links make
  PlayerHost& player;

  // ---- settings
  // The display mode (game variable "Modelo").
  DisplayMode display_mode = DisplayMode::kScene;
  Pages pages{*this};
  ScreenSettings settings;

  // ---- the window and its controls, by the names scripts and layouts use
  WindowKit kit{*this, services.clock};
  TopWindow& window = kit.window;
  MainControls controls;
  Backings backings;
  // The scene, the command panel, the backdrop and the opening picture.
  SurfaceTable& surfaces = kit.surfaces;
  Presenter& presenter = kit.presenter;
  PointerHandler& pointer = kit.pointer;
  MapView map{*this};
  Keyboard keyboard{*this};
  Rain rain{*this};
  // Over the scene page.
  std::unique_ptr<ScrollViewer> scroll_viewer;
  // In place of the scene or the text box picture while it is active.
  PanoramaViewer viewer{*this};
  // Display mode "4"'s own window, hidden in the other modes.
  MonitorWindow monitor{*this, *this};

 private:
  void BuildControls();
  void RegisterSurfaces();
  // What the scroll viewer reads when the pointer is over it.
  ViewerLook ScrollViewerLook() const;
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return kit.Make<T>(std::forward<Args>(args)...);
  }
  // What the main window kit's pointer asks.
  void DrawAreaPicture(const std::string& name, Bitmap& onto, Rect place) override;
  void RunRequest(const std::string& request, int start_line) override {
    player.RunRequest(request, start_line);
  }
  ScriptState& KitScript() override { return script; }
  void ToggleMap() override { map.Toggle(); }
};

// A host with a screen: the main window, not the arcade's.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual Screen& GetScreen() = 0;
};

// The screen of the host a line runs in; throws PlatformError when that
// host has none.
Screen& ScreenOf(Interpreter& line);

}  // namespace velora
