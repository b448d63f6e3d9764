/*
 * Builds an HTML page line by line in `document`, then writes it to a file and shows it in a
 * browser control placed on the display area's page "2". StartDocument resets `document` to a head
 * and body template styled from the text settings, and keeps the closing style tags in
 * `closing_tags`. The Add family of methods appends markup until FinishDocument closes the page,
 * writes "tmp.htm" and waits for the browser to load it. Every link is an anchor whose href is
 * "Scp=" plus a request; when the browser reports that navigation, FollowLink cuts the request
 * back out and runs it.
 */
#include "view/html_page.h"

#include "platform/browser.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/services.h"
#include "script/game_file_reader.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"
#include "view/text_markers.h"
#include "world/object_table.h"

namespace velora {
namespace {

// Tags open in a fixed order: bold, italic, underline. Bold with underline gives "<b><u>".
std::string StyleOpening(const StyleFlags& style) {
  return std::string(style.bold ? "<b>" : "") + (style.italic ? "<em>" : "") +
         (style.underline ? "<u>" : "");
}

// With `reverse` the tags close underline first, the opposite of the opening order; without it
// they close bold first. For bold with italic, reverse gives "</em></b>" and non-reverse gives
// "</b></em>".
std::string StyleClosing(const StyleFlags& style, bool reverse) {
  std::string closing = reverse
                            ? std::string(style.underline ? "</u>" : "") +
                                  (style.italic ? "</em>" : "") + (style.bold ? "</b>" : "")
                            : std::string(style.bold ? "</b>" : "") +
                                  (style.italic ? "</em>" : "") + (style.underline ? "</u>" : "");
  return closing;
}

// The href is unquoted. FollowLink recovers the request by taking everything after "Scp=", so the
// request "look" becomes "<a href=Scp=look>".
std::string RequestLink(const std::string& request) {
  return "<a href=Scp=" + request + ">";
}

// A number as written, else the fallback.
std::string NumberOr(const std::string& text, const std::string& fallback) {
  return ReadInt(text) ? text : fallback;
}

}  // namespace

HtmlPage::HtmlPage(Screen& screen) : Page(screen) {}
HtmlPage::~HtmlPage() = default;

// The browser is made at most once. `browser_tried_` is set before Make, so if Make gives null it
// is not tried again and every later call also returns null.
Browser* HtmlPage::browser() {
  if (!browser_tried_) {
    browser_tried_ = true;
    browser_ = screen_.services.browsers.Make(*screen_.controls.display_area->Page("2"));
    if (browser_) browser_->on_navigated = [this](const std::string& a) { FollowLink(a); };
  }
  return browser_.get();
}

std::string HtmlPage::FolderUrl() const {
  return screen_.game.game_folder_url;
}

void HtmlPage::Add(const std::string& text) {
  document.push_back(text);
}

void HtmlPage::LineFeed() {
  Add("<br>");
}

std::optional<std::string> HtmlPage::LinkMarkup(const std::string& label,
                                                const std::string& request) const {
  return RequestLink(request) + label + "</a>";
}

// This replaces the whole document, so anything added since the last start is dropped. The font
// size is 1.5 times the style size in integer arithmetic: size 11 gives 11 + 5 = 16px.
void HtmlPage::StartDocument() {
  const TextStyle& s = screen_.settings.text_style;
  document = {"<!DOCTYPE html>",
              "<head>",
              "<title>Velora: " + screen_.game.game_name + "</title>",
              "<meta http-equiv=\"X-UA-Compatible\" content=\"ie=edge\">",
              "</head>",
              "<body bgcolor=#" + s.background + " text=#" + s.text + " link=#" + s.link +
                  " vlink=#" + s.hover,
              " alink=#FFFF00 leftmargin=10 topmargin=0 marginwidth=0 marginheight=0 >",
              "<div style=\"margin-right:10px;\">",
              "<font face=\"" + s.face + "\" color=#" + s.text + " style=\"font-size:" +
                  std::to_string(s.size + s.size / 2) + "px; \">" + StyleOpening(s.flags)};
  // FinishDocument appends these tags before it closes the font, div and body.
  closing_tags = StyleClosing(s.flags, /*reverse=*/false);
}

// A document that was never started writes nothing. If the write fails, the error is reported and
// the method returns before navigating, so the browser keeps its last page.
void HtmlPage::FinishDocument() {
  if (document.empty()) return;
  if (!closing_tags.empty()) Add(closing_tags);
  for (const char* end : {"</font></div>", "</body>", "</html>"}) Add(end);
  const std::string file = screen_.game.program_folder + "tmp.htm";
  try {
    WriteLineFile(file, document);
  } catch (const PlatformError& e) {
    // The page stays as it was; the run's own end (saving the game) goes on.
    screen_.player.ReportError(e.what());
    return;
  }
  if (!browser()) return;
  // Where it was written: a game installed read-only writes it elsewhere.
  browser_->Navigate("file://" + ReplaceAll(ResolveGamePath(file), " ", "%20"));
  screen_.services.pump().Pump();
  // Shown before the player goes on, so that what comes next sees the page.
  screen_.services.pump().PumpUntil([this] { return !browser_->Loading(); }, kLoadBoundMs);
}

// Stop ends any load still in progress before the new text is given. The method then waits, within
// the same bound, for the text to load. Without a browser it does nothing.
void HtmlPage::LoadHtmlText(const std::string& html) {
  if (!browser()) return;
  browser_->Stop();
  browser_->LoadHtml(html);
  screen_.services.pump().PumpUntil([this] { return !browser_->Loading(); }, kLoadBoundMs);
}

// This is an empty body in the given colour with yellow link colours. Enter uses it with the text
// background colour, so the page area shows that colour before any document is written.
void HtmlPage::ShowBlankPage(const std::string& colour) {
  LoadHtmlText("<!DOCTYPE html><head><title>Velora: " + screen_.game.game_name + "</title>" +
               "<meta http-equiv=\"X-UA-Compatible\" content=\"ie=edge\">" + "</head>" +
               "<body  bgcolor=#" + colour +
               " text=#FFFF00 link=#FFFF00 vlink=#FFFF00 alink=#FFFF00 leftmargin=0 topmargin=0 "
               "marginwidth=0 marginheight=0 >" +
               "</body>" + "</html>");
  screen_.services.pump().Pump();
}

void HtmlPage::WaitPageAndFocus() {
  // This tests `browser_` rather than calling browser(), so it never creates the browser.
  if (!browser_) return;  // the page was never shown
  screen_.services.pump().PumpUntil([this] { return !browser_->Loading(); }, kLoadBoundMs);
  browser_->Focus();
}

// Only the part after the first "Scp=" is kept: "xScp=go north" yields "go north". Requests that
// contain ".htm" anywhere are not run.
void HtmlPage::FollowLink(const std::string& address) {
  const size_t at = address.find("Scp=");
  if (at == std::string::npos) return;
  const std::string request = address.substr(at + 4);
  screen_.services.pump().Pump();
  if (!Contains(request, ".htm")) screen_.player.RunRequest(request, -1);
}

// The browser is made 20 pixels wider and 4 pixels taller than the display area.
void HtmlPage::SizeBrowser() {
  if (browser())
    browser_->SetBounds(0, 0, screen_.controls.display_area->Width() + 20,
                        screen_.controls.display_area->Height() + 4);
}

// The order is: blank page, switch the notebook to "2", hide the command line, resize, fit the
// browser, start a fresh document, then wait for the load and give the page the keyboard.
void HtmlPage::Enter() {
  ShowBlankPage(screen_.settings.text_style.background);
  screen_.controls.display_area->ShowPage("2");
  screen_.controls.command_line->SetVisible(false);
  screen_.controls.display_area->SetSize(screen_.config.Int(kHtmlPageWidth),
                                         screen_.config.Int(kHtmlPageHeight));
  SizeBrowser();
  screen_.services.pump().Pump();
  StartDocument();
  WaitPageAndFocus();
}

// The command line is hidden and the area grows down to where the command line ends. For example,
// area top 40, command line top 400 and height 24 give a height of 384.
void HtmlPage::ReturnFromMap() {
  const ConfigTable& c = screen_.config;
  Notebook& area = *screen_.controls.display_area;
  screen_.controls.command_line->SetVisible(false);
  area.SetSize(c.Int(kDisplayAreaWidth),
               c.Int(kCommandLineTop) + c.Int(kCommandLineHeight) - area.Top());
}

// This does what Enter does, but without the blank page, the pump or the focus step.
void HtmlPage::SetUp() {
  screen_.controls.command_line->SetVisible(false);
  screen_.controls.display_area->SetSize(screen_.config.Int(kHtmlPageWidth),
                                         screen_.config.Int(kHtmlPageHeight));
  SizeBrowser();
  StartDocument();
}

// Words keep their trailing space. A word containing "<br>" first flushes the line it ends.
// Section markers at the front each flush the line with "<br>". Trace of "Hi @Go|go| now": "Hi "
// is added; then the "@" part becomes the link "<a href=Scp=go>Go</a>"; then " " is added; "now"
// has no space after it, so it ends the loop. The result is "Hi <a href=Scp=go>Go</a> now".
void HtmlPage::AddParagraph(const std::string& text) {
  std::string rest = Trim(text), line;
  while (Contains(rest, " ")) {
    const size_t bar = rest.find('|');
    // The "@" form is only read while a space remains in `rest`, so "@Go|go|" on its own is added
    // exactly as written.
    if (rest[0] == '@' && bar != std::string::npos) {
      const std::string label = rest.substr(1, bar - 1);
      const size_t end = rest.find('|', bar + 1);
      // If there is no closing bar, the rest of the text is the request and nothing follows it.
      const std::string request =
          rest.substr(bar + 1, end == std::string::npos ? end : end - bar - 1);
      rest = end == std::string::npos ? "" : rest.substr(end + 1);
      line += RequestLink(request) +
              (NamesLinkPicture(label)
                   ? "<img src=" + screen_.game.game_name + "/" + label + " border=0>"
                   : label) +
              "</a>";
      continue;
    }
    while (!rest.empty() && rest[0] == kSectionMarker) {
      rest.erase(0, 1);
      Add(line + "<br>");
      line.clear();
    }
    const size_t space = rest.find(' ');
    if (space == std::string::npos) break;
    const std::string word = rest.substr(0, space + 1);
    if (Contains(word, "<br>")) {
      Add(line);
      line.clear();
    }
    line += word;
    rest.erase(0, space + 1);
  }
  Add(line + rest);
}

// `part` chooses what to add. "tit" reads the colour from argument 5. "shp" reads the alignment
// from argument 4 and the width and height from arguments 6 and 7, each falling back to 180. So
// "shp" needs at least eight arguments.
void HtmlPage::ShowObject(const ShownObject& object) {
  const auto& a = object.arguments;
  if (object.part == "tit")
    Add("<font color=#" + a[5] + " style=\"font-size:1.3em; \">" + object.title + "</font>");
  if (object.part == "dsc") Add(object.description + "<br>");
  if (object.part == "shp")
    Add("<img src=" + FolderUrl() + object.picture + " width=" + NumberOr(a[6], "180") +
        " height=" + NumberOr(a[7], "180") + " border=0 " + (a[4].empty() ? "" : "align=" + a[4]) +
        ">");
}

// Only the width is set, from the display area's configured width, so the browser scales the
// height to keep the picture's proportions.
void HtmlPage::AddScenePicture(const std::string& picture, const std::string& request) {
  const std::string image = "<img src=" + FolderUrl() + picture +
                            " width=" + screen_.config.Line(kDisplayAreaWidth) + "px border=0>";
  Add(request.empty() ? image : RequestLink(request) + image + "</a>");
}

// The picture is loaded into the staging control only to learn its natural size, which is used for
// any width or height not given.
void HtmlPage::AddPicture(const std::string& picture, const std::string& width,
                          const std::string& height, const std::string& align) {
  screen_.LoadPicture(picture, *screen_.controls.staging);
  const Bitmap& staged = screen_.controls.staging->Picture();
  std::string image = "<img src=" + FolderUrl() + picture +
                      " width=" + OrDefault(width, std::to_string(staged.Width())) +
                      " height=" + OrDefault(height, std::to_string(staged.Height())) +
                      " border=0 ";
  if (align == "left" || align == "right") image += "align=" + align;
  // The tail "></div" together with the ">" added below closes both tags, giving "<div
  // align=center><img ... border=0 ></div>".
  if (align == "center") image = "<div align=center>" + image + "></div";
  Add(image + ">");
}

// An empty colour or size falls back, through OrDefault, to the text style's. The style tags close
// in reverse order inside the font tag.
void HtmlPage::AddText(const std::string& text, const std::string& colour, const std::string& size,
                       const std::string& style) {
  const TextStyle& s = screen_.settings.text_style;
  const StyleFlags flags = ParseStyleString(style);
  Add("<font face=" + s.face + " color=#" + OrDefault(colour, s.text) +
      " style=\"font-Size:" + OrDefault(size, std::to_string(s.size)) + "px; \">" +
      StyleOpening(flags) + text + StyleClosing(flags, /*reverse=*/true) + "</font>");
}

// An absolutely positioned div holds, for each object whose place line equals `place`, a square
// picture of side width / columns. Each picture is wrapped in a link that runs the object's name
// as a request.
void HtmlPage::AddObjectGrid(const std::string& place, int x, int y, int width, int height,
                             int columns) {
  const std::vector<std::string>& objects = screen_.game.objects;
  const int cell = width / columns;
  const std::string size = std::to_string(cell);
  Add("<div style=\"width:" + std::to_string(width) + "px; height:" + std::to_string(height) +
      "px; position:absolute; top:" + std::to_string(y) + "px; left:" + std::to_string(x) +
      "px;\">");
  int column = 0, row = 0;
  // `row` grows by one cell each time a "<br>" is added. Objects stop being listed once `row`
  // reaches `height`.
  for (int object = 0; object < ObjectCount(objects) && row < height; ++object) {
    if (RecordLine(objects, object, kPlace) != place) continue;
    Add(RequestLink(RecordLine(objects, object, kObjectName)));
    Add("<img src=" + FolderUrl() + RecordLine(objects, object, kPicture) + " width=" + size +
        " height=" + size + " border=0></a>");
    column += cell;
    if (column > cell * columns) {
      column = 0;
      row += cell;
      Add("<br>");
    }
  }
  Add("</div>");
}

// An empty request adds no anchor.
void HtmlPage::AddLink(const std::string& source, const std::string& request,
                       const std::string& width, const std::string& height,
                       const std::string& align) {
  const std::string open = request.empty() ? "" : RequestLink(request);
  const std::string close = request.empty() ? "" : "</a>";
  if (IsPictureName(source)) {
    screen_.LoadPicture(source, *screen_.controls.staging);
    const Bitmap& staged = screen_.controls.staging->Picture();
    std::string width_text = " width=" + OrDefault(width, std::to_string(staged.Width()));
    std::string height_text = " height=" + OrDefault(height, std::to_string(staged.Height()));
    // A picture wider than the display area is shown at the area's width with no height, so the
    // browser keeps its proportions.
    if (screen_.controls.display_area->Width() < staged.Width()) {
      width_text = " width=" + std::to_string(screen_.controls.display_area->Width());
      height_text.clear();
    }
    std::string image =
        open + "<img src=" + FolderUrl() + source + width_text + height_text + " border=0";
    if (align == "left" || align == "right") image += " align=" + align;
    if (align == "center") image = "<div align=center>" + image + "></div";
    return Add(image + ">" + close);
  }
  const ConfigTable& c = screen_.config;
  const StyleFlags flags = ParseStyleString(c.Line(kFontStyle));
  // Text links use the configured font. The anchor opens inside the style tags, but its "</a>"
  // comes after "</font>".
  Add("<font face=" + c.Line(kFontFace) + " color=#" + c.Line(kTextColour) +
      " style=\"Font-Size:" + c.Line(kFontSize) + "\">" + StyleOpening(flags) + open + source +
      StyleClosing(flags, /*reverse=*/true) + "</font>" + close);
}

// Argument 1 is the source, 2 the request (resolved as an alias), and 3 to 5 the width, height and
// alignment. Picture names are passed on unchanged; text has its markers replaced.
void HtmlPage::AddSceneLink(Interpreter& line) {
  line.ResolveValues(1);
  const std::string& source = line.args[1];
  AddLink(IsPictureName(source) ? source : ReplaceMarkers(source, DisplayMode::kHtml),
          line.host.ResolveAlias(line.args[2]), line.args[3], line.args[4], line.args[5]);
}

// What the scene would show, the page shows in its document.
bool HtmlPage::DisplayPicture(const Displayed& shown) {
  // Only the target "tel" is handled; any other target returns false.
  if (shown.target != "tel") return false;
  AddPicture(shown.source, shown.width, shown.height, shown.align_or_size);
  return true;
}

bool HtmlPage::DisplayText(const Displayed& shown) {
  if (shown.target != "tel") return false;
  // For text, `align_or_size` is read as the font size.
  AddText(ReplaceMarkers(shown.source, DisplayMode::kHtml, /*line_breaks=*/false), shown.colour,
          shown.align_or_size, shown.style);
  return true;
}

// Grids go onto the scene's place only; the page draws on no surface.
bool HtmlPage::ShowObjectGrid(const std::string& target, const std::string& place, int x, int y,
                              int width, int height, int columns) {
  if (target == "tel") AddObjectGrid(place, x, y, width, height, columns);
  return true;
}

// The suggestions are ignored; the page runs the request named by the configured unknown-command
// line instead.
void HtmlPage::UnknownCommand(const std::vector<std::string>&) {
  screen_.player.RunRequest(screen_.config.Line(kUnknownCommandScript), -1);
}

}  // namespace velora
