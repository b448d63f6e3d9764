#pragma once
// What every display mode's page does: the runner, the mode switch and the
// text commands talk to the current page through this, and never ask which
// mode it is.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/geometry.h"
#include "view/text_style.h"

namespace velora {

class Interpreter;
class Screen;

// An object "showobj=" shows: which part ("tit", "dsc", "shp") on which
// target, its texts with the markers replaced, and its picture (for "shp").
struct ShownObject {
  std::string part, target, title, description, picture;
  int x = 0, y = 0, width = 0, height = 0;
  int size_change = 0;  // the title's size over the text style's
  std::string colour;   // the title's colour; empty: the text style's
  // The arguments as values, for the HTML page, which writes some as given.
  std::array<std::string, 10> arguments;
};

// What "display" shows: a picture file or a text, on a target, with its
// arguments as numbers and as given.
struct Displayed {
  std::string target, source;
  Rect place;                 // x, y, width, height; empty ones 0
  std::string width, height;  // as given
  std::string align_or_size, colour, style;
};

// Word-wrapped box text with "@label|request" links: the text ("$" the
// text store), its box (x, y -1: the text position; width, height 0: up to
// the surface's edge), colours, style string and size (0: the text style's).
struct BoxText {
  std::string text, colour, background, style;
  int size = 0, x = -1, y = -1, width = 0, height = 0;
  // Set: the monitor's box text at this scale. The box is as given; the
  // font is the text style's, enlarged; "§" breaks lines; lines stop
  // at the box's bottom; an empty text draws nothing; requests keep
  // their parameters.
  std::optional<double> monitor_scale;
};

// The pictures of the objects at a place, in square cells of a grid in
// `box`, `columns` cells a row.
struct ObjectGrid {
  std::string place;
  Rect box;
  int cell = 0, columns = 1;
  // A row may start on the box's bottom edge.
  bool row_on_bottom_edge = false;
};

// The caption "legenda=" sets and its shadow.
struct CaptionLabels {
  Label* caption = nullptr;
  Label* shadow = nullptr;
  // The shadow lies 2 pixels down and left even in the caption's colour.
  bool shadow_always_aside = false;
};

class ScrollViewer;
struct Surface;

class Page {
 public:
  explicit Page(Screen& screen) : screen_(screen) {}
  virtual ~Page() = default;
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // The mode switch to this page: shows it, empty.
  virtual void Enter() = 0;
  // Restyled from the configuration and emptied: the auto-clear of a script
  // start, for the page the display area shows.
  virtual void SetUp() = 0;
  // Every script start while this is the current page: the main window
  // comes to the front and, with auto-clear on, its pages are set up.
  virtual void ResetAtScriptStart();
  // "msg+", "msg=" and a script's text paragraph.
  virtual void Add(const std::string& text) = 0;
  virtual void Set(const std::string& text) { Add(text); }
  virtual void AddParagraph(const std::string& text) { Add(text); }
  virtual void Clear() = 0;
  virtual void LineFeed() = 0;
  // "showobj=": pages that show no objects leave it.
  virtual void ShowObject(const ShownObject& object) {}
  // The end of a run: what the run drew is shown.
  virtual void Present() {}
  // Whether the command line belongs to this page, and in which style the
  // page set-up leaves it (the text style's, unless the page has its own).
  virtual bool HasCommandLine() const { return false; }
  virtual StyleFlags CommandLineStyle() const;
  // A link as this page writes it in text ("lstobjlnk"); nothing on a page
  // that shows no links.
  virtual std::optional<std::string> LinkMarkup(const std::string& label,
                                                const std::string& request) const {
    return std::nullopt;
  }
  // The answer box the page shows: the main window's, until the text box
  // page and the monitor have their own.
  virtual Memo* AnswerBox() const;
  // The picture "getfoto" saves of the page's surface `source` ("tel",
  // "buf"); nothing where the page has no such surface.
  virtual const Bitmap* PhotoSource(const std::string& source) const { return nullptr; }
  // Where the drawing commands draw; nothing on a page without a canvas.
  virtual Bitmap* Canvas() { return nullptr; }
  // Back from the map page: the display area and the command line as this
  // page lays them out.
  virtual void ReturnFromMap() {}
  // The game start's layout, once the configuration named this page.
  virtual void LayOutAtGameStart() {}

  // ---- what commands do that depends on the page shown
  // The scene is shown: its picture, captions and drawing commands act.
  virtual bool ShowsScene() const { return false; }
  // Object pictures are shown, so worth loading ahead.
  virtual bool ShowsPictures() const { return true; }
  // The text position of box text is this page's ("getxy", "lf").
  virtual bool HasTextPosition() const { return false; }
  // "alinhar": the page's own text takes the alignment.
  virtual void AlignText(Label::Align align) {}
  // "focus msg": the page's text takes the keyboard.
  virtual void FocusText() {}
  // "tela=": a scene picture and the request a press on it runs.
  virtual void SceneSet(const std::string& picture, const std::string& request) {}
  // "linktel=": a link on the scene, from the line's arguments.
  virtual void AddSceneLink(Interpreter& line) {}
  // "display" of a picture or a text; false leaves it to the surface named.
  virtual bool DisplayPicture(const Displayed& shown) { return false; }
  virtual bool DisplayText(const Displayed& shown) { return false; }
  // Where box text goes; nothing on a page that draws none.
  virtual const Surface* BoxTextSurface() const { return nullptr; }
  // The box "btxt=" draws in, from the script's x and y and its width and
  // height as given (empty: up to the surface's edge).
  virtual Rect PlaceBoxText(int x, int y, const std::string& width, const std::string& height);
  // Box text placed by PlaceBoxText, drawn where the page draws it.
  virtual void DrawBoxText(BoxText box);
  // What "$" stands for in "display": the message line's text, unless the
  // page keeps its text in the text store.
  virtual std::string StoredText() const;
  // "legenda=": none on a page that shows no caption.
  virtual CaptionLabels Captions() const { return {}; }
  // Where "shape=" draws; nothing on a page that shows no shapes.
  virtual const Surface* SceneSurface() const { return nullptr; }
  // Where "click" puts its clickable pictures and texts; only the monitor
  // has such a place.
  virtual const Surface* ClickSurface() const { return nullptr; }
  // "clearbuf" and "cleartela" on a page with a picture of its own; false
  // leaves them to the scene.
  virtual bool ClearBuffer(Color colour) { return false; }
  virtual bool ClearScreen(Color colour) { return false; }
  // "savebuf": what the page shows goes back into its canvas.
  virtual void KeepShown() {}
  // The scroll viewer "memo" lays text out in, and the size it takes by
  // default; nothing on a page without one.
  virtual ScrollViewer* Viewer() { return nullptr; }
  virtual Size ViewerArea() const { return {}; }
  // "dispobj=": the pictures of the objects at `place`; false leaves them
  // to the surface named.
  virtual bool ShowObjectGrid(const std::string& target, const std::string& place, int x, int y,
                              int width, int height, int columns) {
    return false;
  }
  // The command line's Enter, before its command runs.
  virtual void CommandEntered() {}
  // A command the command script does not know, with the nearest it does.
  virtual void UnknownCommand(const std::vector<std::string>& suggestions) {}

 protected:
  Screen& screen_;
};

}  // namespace velora
