// The text page writer: typing, immediate, scrolling up and from the bottom.
#include "app/form1.h"
#include "platform/application.h"

namespace velora {
namespace {

// Rows of the page: line height is size + size div 2.
int VisibleRows(const TForm1& f) {
  const int size = f.MsgMd0->Font().size;
  const int line_height = std::max(1, size + size / 2);
  return std::max(1, f.MsgMd0->Height() / line_height);
}

void ScrollUp(TForm1& f, const std::string& text) {
  const int rows = VisibleRows(f);
  std::vector<std::string> lines = f.MsgMd0->Lines();
  if (static_cast<int>(lines.size()) < rows) lines.resize(rows);
  for (const std::string& wrapped : f.MsgMd0->WrapText(text)) {
    if (Application::QuitRequested()) return;
    for (int i = 0; i + 1 < rows; ++i) lines[i] = lines[i + 1];
    lines[rows - 1] = wrapped;
    f.MsgMd0->SetLines(lines);
    f.MsgMd0->Repaint();
    SleepMs(f.typing_delay);
  }
}

void FromTheBottom(TForm1& f, const std::string& text) {
  const size_t rows = VisibleRows(f);
  f.MsgMd0->AppendText(text);
  std::vector<std::string> lines = f.MsgMd0->Lines();
  while (lines.size() < rows) lines.insert(lines.begin(), "");
  while (lines.size() > rows) lines.erase(lines.begin());
  f.MsgMd0->SetLines(lines);
}

}  // namespace

void TForm1::WriteTextPage(const std::string& text) {
  PumpMessages();
  const std::string& effect = text_effect;
  if (effect.empty()) {
    // Typing: the page is repainted after each character and user input
    // waits until the text is out.
    for (size_t i = 0; i < text.size() && !Application::QuitRequested(); ++i) {
      const bool line_break = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
      MsgMd0->AppendText(line_break ? "\r\n" : std::string(1, text[i]));
      if (line_break) ++i;
      MsgMd0->Repaint();
      SleepMs(typing_delay);
    }
  } else if (effect == "direto" || effect == "direct") {
    MsgMd0->AppendText(text);
  } else if (effect == "scrollup") {
    ScrollUp(*this, text);
  } else if (effect == "down" || effect == "botton") {
    FromTheBottom(*this, text);
  }
}

}  // namespace velora
