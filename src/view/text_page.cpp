// The text page writer: typing, immediate, scrolling up and from the bottom.
#include "view/text_page.h"

#include "platform/clock.h"
#include "platform/services.h"
#include "script/interpreter.h"
#include "view/screen.h"

namespace velora {
namespace {

// Rows of the page, at the row height the memo lays them with.
int VisibleRows(const Memo& memo) {
  // Height is divided by row height, with at least one row so a last row always exists. For
  // example, 200 pixels at 16 per row gives 12 rows.
  return std::max(1, memo.Height() / memo.RowHeight());
}

// Each wrapped line shifts the visible rows up by one and enters at the bottom row, with a repaint
// and a pause for every line. A quit request stops it between lines.
void ScrollUp(Memo& memo, const std::string& text, int typing_delay, Clock& clock) {
  const int rows = VisibleRows(memo);
  std::vector<std::string> lines = memo.Lines();
  // A page shorter than the visible rows is padded with empty lines so that index rows - 1 exists.
  if (static_cast<int>(lines.size()) < rows) lines.resize(rows);
  for (const std::string& wrapped : memo.WrapText(text)) {
    if (clock.Messages().QuitRequested()) return;
    for (int i = 0; i + 1 < rows; ++i) lines[i] = lines[i + 1];
    lines[rows - 1] = wrapped;
    memo.SetLines(lines);
    memo.Repaint();
    clock.Sleep(typing_delay);
  }
}

// Appends the text, then keeps exactly the last rows lines, adding empty lines on top when there
// are fewer. This sets the text against the bottom edge.
void FromTheBottom(Memo& memo, const std::string& text) {
  const size_t rows = VisibleRows(memo);
  memo.AppendText(text);
  std::vector<std::string> lines = memo.Lines();
  while (lines.size() < rows) lines.insert(lines.begin(), "");
  while (lines.size() > rows) lines.erase(lines.begin());
  memo.SetLines(lines);
}

}  // namespace

// The effect read by Enter or SetUp decides how text reaches the memo. An effect matching none of
// the branches writes nothing.
void TextPage::Add(const std::string& text) {
  screen_.services.pump().Pump();
  Memo& memo = *screen_.controls.text_page;
  if (effect.empty()) {
    // Typing: the page is repainted after each character and user input
    // waits until the text is out.
    for (size_t i = 0; i < text.size() && !screen_.services.pump().QuitRequested(); ++i) {
      // A CR followed by an LF is appended as one step, so a line break is never split across two
      // repaints. A lone CR or LF goes in as a single character.
      const bool line_break = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
      memo.AppendText(line_break ? "\r\n" : std::string(1, text[i]));
      // Skips the LF already written with the CR.
      if (line_break) ++i;
      memo.Repaint();
      screen_.services.clock.Sleep(typing_delay);
    }
  } else if (effect == "direto" || effect == "direct") {
    // The whole text goes in at once, with no repaint or pause here.
    memo.AppendText(text);
  } else if (effect == "scrollup") {
    ScrollUp(memo, text, typing_delay, screen_.services.clock);
  } else if (effect == "down" || effect == "botton") {
    FromTheBottom(memo, text);
  }
}

// Only a part named "tit" or "dsc" is written, each ending with a line break. Any other part shows
// nothing.
void TextPage::ShowObject(const ShownObject& object) {
  if (object.part == "tit") Add(object.title + "\r\n");
  if (object.part == "dsc") Add(object.description + "\r\n");
}

void TextPage::Clear() {
  screen_.controls.text_page->Clear();
}

void TextPage::LineFeed() {
  Add("\r\n");
}

void TextPage::Enter() {
  const ConfigTable& c = screen_.config;
  screen_.controls.display_area->ShowPage("0");
  screen_.controls.command_line->SetVisible(c.IsOn(kCommandLineShown));
  screen_.controls.display_area->SetSize(screen_.controls.display_area->Width(),
                                         c.Int(kDisplayAreaHeight));
  screen_.controls.text_page->Clear();
  screen_.controls.text_page->SetColor(HexToColor(screen_.settings.text_style.background));
  // The effect is read again from the configuration each time the page is entered.
  effect = c.Line(kTextEffect);
  screen_.services.pump().Pump();
}

void TextPage::ReturnFromMap() {
  screen_.controls.command_line->SetVisible(screen_.config.IsOn(kCommandLineShown));
  Notebook& area = *screen_.controls.display_area;
  area.SetSize(area.Width(), screen_.config.Int(kDisplayAreaHeight));
}

void TextPage::SetUp() {
  const ConfigTable& c = screen_.config;
  screen_.controls.display_area->SetSize(c.Int(kDisplayAreaWidth), c.Int(kDisplayAreaHeight));
  // Scrolling text goes on from where the last script left it.
  if (effect != "scrollup") screen_.controls.text_page->Clear();
  LayOut();
  // The effect is read after the clear above, so that check uses the effect the previous script
  // left.
  effect = c.Line(kTextEffect);
}

void TextPage::LayOut() {
  const ConfigTable& c = screen_.config;
  const Notebook& area = *screen_.controls.display_area;
  // The memo is inset by 5 pixels on each side. For example, a 400×300 area gives a 390×290 memo
  // at (5,5).
  screen_.controls.text_page->SetBounds(5, 5, area.Width() - 10, area.Height() - 10);
  screen_.controls.text_page->SetColor(HexToColor(screen_.settings.text_style.background));
  screen_.controls.text_page->SetFont(MakeFont(c.Line(kTextPageFontFace), c.Int(kTextPageFontSize),
                                               c.Colour(kTextPageTextColour),
                                               ParseStyleString(c.Line(kTextPageStyle))));
}

StyleFlags TextPage::CommandLineStyle() const {
  // The command line takes the same style flags as the text page font.
  return ParseStyleString(screen_.config.Line(kTextPageStyle));
}

void TextPage::AlignText(Label::Align align) {
  screen_.controls.text_page->SetAlignment(align);
}

void TextPage::FocusText() {
  screen_.controls.text_page->SetFocus();
}

void TextPage::AddSceneLink(Interpreter& line) {
  // No link is added here; only a note is written onto the command's line.
  line.Note(" <--- n\xE3o funciona no modelo \"0\"");
}

void TextPage::CommandEntered() {
  screen_.keyboard.ClearTextPageUnlessScrolling();
}

void TextPage::UnknownCommand(const std::vector<std::string>& suggestions) {
  const ConfigTable& c = screen_.config;
  // With no suggestions, only the configured answer is written. Otherwise a heading, a blank line
  // and one suggestion per line go out in a single Add, so the effect applies to the whole block.
  if (suggestions.empty()) return Add(c.Line(kUnknownCommandAnswer));
  std::string text = c.Line(kAnswerHeading) + "\r\n\r\n";
  for (const std::string& suggestion : suggestions) text += suggestion + "\r\n";
  Add(text);
}

}  // namespace velora
