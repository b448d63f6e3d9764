#pragma once
// The arcade window: mini-games run here by a second interpreter with its
// own script, command table, click areas and answer box, drawing into an
// off-screen screen buffer that "refresh" shows. It shares the main game's
// registers, colours, fonts and folder.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "arcade/arcade_pieces.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "script/interpreter.h"
#include "script/run_loop.h"
#include "script/script_cache.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "script/trace.h"
#include "view/canvas_commands.h"
#include "view/screen.h"

namespace velora {

// Where "tessel" and "settessel" put the window: the arguments after the
// script's name, as written.
struct ArcadePlacement {
  std::string left, top, width, height;
};

// One of the twenty click areas; its rectangle is in the screen image's pixels.
struct ArcadeArea {
  bool active = false;
  Rect place;
  bool hand_cursor = false;
  std::string name;     // the picture or text shown
  std::string request;  // ":label" or a script name, with "&" parameters
  std::string pressed_picture;
};

class ArcadeWindow : public ScriptHost,
                     public TextHost,
                     public InputHost,
                     public ScreenHost,
                     public OwnCanvasHost,
                     private RunHooks {
  // First: the interpreter asks for the clock as it is made.
  Screen& screen_;
  PlayerHost& player_;

 public:
  static constexpr int kAreaCount = 20;
  static constexpr Size kStartSize{760, 420};

  // Hidden until a game starts a mini-game. Runs' errors go to `player`;
  // lines are traced to `trace` when someone reads it.
  ArcadeWindow(Screen& screen, PlayerHost& player, TraceSink* trace);
  ~ArcadeWindow() override;
  ArcadeWindow(const ArcadeWindow&) = delete;
  ArcadeWindow& operator=(const ArcadeWindow&) = delete;

  // "tessel": runs the mini-game `script` until it ends; a missing script
  // hides the window. An error that ends the run ends the caller's too.
  void Start(const std::string& script, const ArcadePlacement& placement);
  // "off": the running script stops after its current line; the window hides.
  void Stop();
  // "settessel": the window placed and its buffer's colours taken afresh.
  void Place(const ArcadePlacement& placement);
  // "modo=": 1 plain, 4 the game's size fitted into the window.
  void SetMode(int mode);
  bool Running() const { return script.running; }

  // ---- for the arcade's commands
  // The screen buffer shown on the screen image; all of it, or a rectangle
  // (in buffer pixels) with no events handled.
  void Present();
  void PresentPart(const Rect& part);
  // A coordinate or size of the game in buffer pixels: times the zoom,
  // to the nearest whole number.
  int Zoomed(int value) const;
  // The buffer's brush, font and pen from the main window's colours and fonts.
  void TakeMainColours();
  Color TextColour() const;
  Color BackgroundColour() const;
  FontSpec BufferFont() const { return font; }
  // Pictures in the game folder, through the arcade's loader (magenta key).
  bool PictureExists(const std::string& name) const;
  void LoadPicture(const std::string& name, Bitmap& into);
  // The next click area, filled in turn.
  void AddArea(ArcadeArea area);
  void ClearAreas();
  // Opens the answer box over `place` (game pixels) for register `target`.
  void OpenAnswerBox(int32_t target, Rect place, const std::string& request);
  void HideAnswerBox();
  // "framerate": register `target` gets the frames shown each second; a
  // register out of range stops it.
  void CountFrames(int32_t target);
  void StopFrameCount();
  // A request of an area or the answer box: a ":label" resumes the script
  // after it, a script name runs that script.
  void RunAreaRequest(const std::string& request);
  PlayerHost& Player() { return player_; }

  // ScriptHost
  bool ScriptExists(const std::string& name, const char* extension) const override;
  void LoadPlainScript(const std::string& name) override;
  std::string ResolveAlias(const std::string& request) const override { return request; }
  Clock& ScriptClock() override;
  RandomSource& ScriptRandom() override;
  // TextHost: text as the main window's scene writes it.
  DisplayMode CurrentDisplayMode() const override;
  std::string MarkersReplaced(const std::string& text, bool line_breaks = true) const override;
  std::optional<std::string> LinkMarkup(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void ShowParagraph(const std::string&) override {}
  // InputHost: a key held in the main window or a button down on the screen.
  std::string TakePressedName() override;
  // The main window's screen: its settings, keyboard and pictures.
  Screen& GetScreen() override { return screen_; }
  // The canvas commands draw onto the screen buffer, enlarged by the zoom.
  Bitmap& OwnCanvas() override { return screen_buffer; }
  double OwnCanvasZoom() const override { return zoom; }

  TopWindow window;
  ImageControl screen_image{&window};
  EditLine answer_box{&window};
  Bitmap screen_buffer, back_buffer;
  Bitmap staging;          // pictures on their way to the buffer
  Size size = kStartSize;  // the game's; the buffers are this times the zoom
  int mode = 1;
  double zoom = 1.0;
  FontSpec font;       // the screen buffer's
  int text_size = 10;  // the print font size
  std::array<ArcadeArea, kAreaCount> areas;
  int next_area = 0;
  // The pointer on the screen image.
  struct Mouse {
    std::string button;  // "btlf", "btmd", "btrg", or empty
    Point down;          // where it went down, in the window's screen position
    Point last_area_press;
    int hovered = -1;
    bool dragging = false;
  } mouse;
  struct Answer {
    int32_t target = 0;
    std::string request;
    bool upper_case = false;
  } answer;
  int frame_count = 0;
  int32_t frame_register = -1;
  ArcadePieces pieces;
  std::vector<std::string> memo;  // the arcade's text lines ("cleartxt")

  // The screen mode 4 fills; the desktop's unless a test sets another.
  std::function<Rect()> screen_area;

  ScriptState script;
  Interpreter interpreter;

 private:
  // RunHooks
  void RunStarting(std::string& request, int& start_line) override;
  void StartScript(std::string& request) override;
  void EndOfRun() override;
  void EndProgram() override {}
  void Report(const std::string& text) override;

  void Resize();
  void ImageMove(const MouseEvent& e);
  void ImageDown(const MouseEvent& e);
  void ImageUp(const MouseEvent& e);
  bool AnswerKey(KeyEvent& key);
  int AreaAt(Point at) const;
  // Runs the loop from `line` of the current script, or lets a running
  // loop go on from there.
  void ResumeAt(int line);

  ScriptCache scripts_;
  RunLoop loop_;
  RepeatingTimer frame_timer_;
  // An error of a run "tessel" started, handed back to it.
  std::optional<std::string> start_error_;
  bool started_by_command_ = false;
  bool event_run_ = false;  // a run an area or the answer box started
};

// The arcade window of the game a main script line runs in.
class ArcadeHost {
 public:
  virtual ~ArcadeHost() = default;
  virtual ArcadeWindow& GetArcade() = 0;
};
ArcadeWindow& ArcadeOf(Interpreter& line);

// The arcade a line of a mini-game runs in.
ArcadeWindow& RunningArcade(Interpreter& line);

}  // namespace velora
