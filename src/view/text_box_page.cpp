/*
 * Draws the text box page on a backing bitmap (backings.text_box), painting pictures, links and
 * box text at a shared text position (settings.text_x/text_y) that drawing steps read and most of
 * them advance. Restyle copies the settings' text style onto the text box image's font and onto
 * the canvas brush. The methods that write text call it first, so the canvas font follows the
 * current style. ResetCanvas sizes the display area and scroll box, resets the backing, moves the
 * position to the top left and empties the text store; Enter and SetUp both go through it. Links
 * become pointer areas in the TextBox group, and Present offers the surface to the scroll viewer,
 * falling back to the presenter when PresentOn returns false.
 */
#include "view/text_box_page.h"

#include "platform/services.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/pages.h"
#include "view/screen.h"

namespace velora {

// The text box image control's surface, looked up in the surface registry on every call; pictures,
// links and Present all go through it.
const Surface& TextBoxPage::surface() const {
  return screen_.surfaces.Of(*screen_.controls.text_box_image);
}

// Starts from the scene's font so any field not set here comes from the scene, then overwrites
// face, size and colour and adds the style flags; the background colour becomes the canvas brush,
// which later fills and resets use.
void TextBoxPage::Restyle() {
  const TextStyle& style = screen_.settings.text_style;
  FontSpec font = screen_.controls.scene->Font();  // its style, before the flags are added
  font.face = style.face;
  font.size = style.size;
  font.color = HexToColor(style.text);
  AddStyleFlags(font, style.flags);
  screen_.controls.text_box_image->SetFont(font);
  screen_.backings.text_box.brush = HexToColor(style.background);
}

// Enter passes 18 and SetUp 21. For example, a 400x300 area gives a 382x290 canvas on Enter.
// Restyle runs before ResetSurface so the new surface is filled with the current background brush.
void TextBoxPage::ResetCanvas(int narrower) {
  Notebook& area = *screen_.controls.display_area;
  area.SetSize(screen_.config.Int(kTextBoxWidth), screen_.config.Int(kTextBoxHeight));
  screen_.controls.text_box->SetSize(area.Width(), area.Height());
  Restyle();
  ResetSurface(screen_.backings.text_box, area.Width() - narrower, area.Height() - 10,
               screen_.backings.text_box.brush);
  // Both coordinates return to the top left, and Clear empties the text store, so a reset page
  // starts with nothing for display's "$".
  screen_.settings.text_x = screen_.settings.text_y = 0;
  Clear();
}

// The scroll box takes the background colour and its down bar the text colour before the canvas is
// reset; focus then moves to the scroll box and pending events are pumped once.
void TextBoxPage::Enter() {
  screen_.controls.command_line->SetVisible(false);
  screen_.controls.display_area->ShowPage("3");
  screen_.controls.text_box->SetColor(HexToColor(screen_.settings.text_style.background));
  screen_.controls.text_box->SetDownBarColor(HexToColor(screen_.settings.text_style.text));
  ResetCanvas(18);
  screen_.controls.text_box->SetFocus();
  screen_.services.pump().Pump();
}

void TextBoxPage::SetUp() {
  screen_.controls.command_line->SetVisible(false);
  ResetCanvas(21);
}

// Only restores the display area's configured size; the canvas and the text position stay as they
// were.
void TextBoxPage::ReturnFromMap() {
  screen_.controls.display_area->SetSize(screen_.config.Int(kTextBoxWidth),
                                         screen_.config.Int(kTextBoxHeight));
}

// Text from msg+ is not drawn on this page; only the font is restyled.
void TextBoxPage::Add(const std::string&) {
  Restyle();
}

// Writes at the current position without moving it, so two msg= in a row draw at the same place
// unless a line feed or postxt comes between.
void TextBoxPage::Set(const std::string& text) {
  Restyle();
  screen_.backings.text_box.DrawText(screen_.settings.text_x, screen_.settings.text_y, text,
                                     screen_.controls.text_box_image->Font());
}

void TextBoxPage::AddParagraph(const std::string& text) {
  AddToTextStore(screen_, text);
}

void TextBoxPage::Clear() {
  screen_.settings.text_store.clear();
}

// Moves down one and a half font sizes, so a size-16 font moves y by 24 (16 + 8); x is left alone.
// The sum is taken in 64 bits before clamping.
void TextBoxPage::LineFeed() {
  const int size = screen_.controls.text_box_image->Font().size;
  screen_.settings.text_y = ClampCoordinate(int64_t{screen_.settings.text_y} + size + size / 2);
}

void TextBoxPage::Present() {
  if (!screen_.viewer.PresentOn(surface())) screen_.presenter.Present(surface());
}

Bitmap* TextBoxPage::Canvas() {
  return &screen_.backings.text_box;
}

// "tel" is the picture the image control shows, "buf" the backing canvas; any other name yields
// nullptr.
const Bitmap* TextBoxPage::PhotoSource(const std::string& source) const {
  if (source == "tel") return &screen_.controls.text_box_image->Picture();
  if (source == "buf") return &screen_.backings.text_box;
  return nullptr;
}

// "tela=": the picture as it is below the text, which goes on under it.
void TextBoxPage::SceneSet(const std::string& picture, const std::string&) {
  // The picture goes through the staging control first so its height is known; it is drawn at the
  // left edge at the current y, then y moves past its full height while x stays. The request
  // argument is not used.
  screen_.LoadPicture(picture, *screen_.controls.staging);
  const Bitmap& shown = screen_.controls.staging->Picture();
  screen_.backings.text_box.Draw(shown, {0, screen_.settings.text_y});
  screen_.settings.text_y = ClampCoordinate(int64_t{screen_.settings.text_y} + shown.Height());
}

// "linktel=": a picture or a text in the link colour at the text position
// (unless placed), which then moves on past it.
void TextBoxPage::AddSceneLink(Interpreter& line) {
  line.ResolveValues(1);
  ScreenSettings& settings = screen_.settings;
  Area area;
  area.text = line.args[1];
  area.request = line.host.ResolveAlias(line.args[2]);
  // An empty x or y means the text position; a given value that is not a number reads as 0.
  area.x = line.args[3].empty() ? settings.text_x : ClampCoordinate(ReadIntOr(line.args[3], 0));
  area.y = line.args[4].empty() ? settings.text_y : ClampCoordinate(ReadIntOr(line.args[4], 0));
  area.width = ReadIntOr(OrDefault(line.args[5], "0"), 0);
  area.height = ReadIntOr(OrDefault(line.args[6], "0"), 0);
  // Defaults to "1" when there is a request and "0" when there is none; a non-number reads as 0.
  area.cursor = ReadIntOr(OrDefault(line.args[7], area.request.empty() ? "0" : "1"), 0);
  area.pressed = line.args[8];
  area.sound = line.args[9];
  // A picture keeps any given width and height and takes only zero ones from the loaded picture.
  // Text always takes its measured extent, replacing any given size. An empty text draws nothing
  // and keeps the given size.
  if (IsPictureName(area.text)) {
    screen_.LoadPicture(area.text, *screen_.controls.staging);
    const Bitmap& picture = screen_.controls.staging->Picture();
    if (area.width == 0) area.width = picture.Width();
    if (area.height == 0) area.height = picture.Height();
    screen_.DrawPicture(area.text, surface(), {area.x, area.y, area.width, area.height});
  } else if (!area.text.empty()) {
    const std::string text = screen_.MarkersReplaced(area.text);
    FontSpec font = screen_.controls.text_box_image->Font();
    // The colour comes from the screen config's link colour entry, not from the style's link field
    // that corlnk= sets.
    font.color = screen_.config.Colour(kLinkColour);
    const Bitmap::Extent extent = Bitmap::TextExtent(text, font);
    area.width = extent.width;
    area.height = extent.height;
    screen_.backings.text_box.DrawText(area.x, area.y, text, font);
  }
  // x moves to the area's right edge and y to its top, so the next item continues on the same row.
  // For example, a link at x 10 with width 50 leaves text_x at 60.
  settings.text_x = ClampCoordinate(int64_t{area.x} + area.width);
  settings.text_y = area.y;
  screen_.pointer.state.areas.Add(AreaGroup::TextBox, std::move(area));
}

// Only "tel" is handled; place left and top are offsets from the text position, so 5,5 after
// text_x 100 draws at x 105. The position itself does not move. A false result leaves the drawing
// to Display.
bool TextBoxPage::DisplayPicture(const Displayed& shown) {
  if (shown.target != "tel") return false;
  const ScreenSettings& settings = screen_.settings;
  screen_.DrawPicture(shown.source, surface(),
                      {ClampCoordinate(int64_t{settings.text_x} + shown.place.left),
                       ClampCoordinate(int64_t{settings.text_y} + shown.place.top),
                       shown.place.width, shown.place.height});
  return true;
}

// Unlike pictures, text takes place left and top as given, not relative to the text position. A
// raw "$" is kept as it is.
bool TextBoxPage::DisplayText(const Displayed& shown) {
  if (shown.target != "tel") return false;
  Screen::BoxText box;
  box.text = shown.source == "$" ? "$" : screen_.MarkersReplaced(shown.source, false);
  box.x = shown.place.left;
  box.y = shown.place.top;
  // Without a width the text runs from text_x to the canvas's right edge: a 382-wide canvas with
  // text_x 82 gives 300.
  box.width =
      shown.width.empty()
          ? ClampCoordinate(int64_t{screen_.backings.text_box.Width()} - screen_.settings.text_x)
          : shown.place.width;
  box.height = shown.place.height;
  // The seventh display argument is read as a size here; a non-number gives 0.
  box.size = ReadIntOr(shown.align_or_size, 0);
  box.colour = shown.colour;
  box.style = shown.style;
  box.background = "0";
  screen_.DrawBoxText(box, surface());
  return true;
}

// Box text goes onto the same image surface that pictures and links use.
const Surface* TextBoxPage::BoxTextSurface() const {
  return &surface();
}

// Assigns what the image shows back to the backing, so later drawing on the canvas starts from it.
void TextBoxPage::KeepShown() {
  screen_.backings.text_box = screen_.controls.text_box_image->Picture();
}

// Returns the store by value; AddParagraph fills it and Clear empties it.
std::string TextBoxPage::StoredText() const {
  return screen_.settings.text_store;
}

}  // namespace velora
