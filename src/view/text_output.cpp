// Where script text paragraphs go in each display mode.
#include "app/main_window.h"
#include "view/text_markers.h"

namespace velora {

// Mode "0" types onto the text page, "1" appends to the message line and "2" collects HTML
// paragraphs. Any other mode joins the stored text with a CRLF between paragraphs, with none
// before the first.
void MainWindow::ShowParagraph(const std::string& text) {
  if (display_mode == "0") {
    WriteTextPage(text);
  } else if (display_mode == "1") {
    message_line->AppendText(text);
  } else if (display_mode == "2") {
    html_document.push_back(text);
  } else {
    text_store += text_store.empty() ? text : "\r\n" + text;
  }
}

std::string MainWindow::MarkersReplaced(const std::string& text, bool line_breaks) const {
  return ReplaceMarkers(text, display_mode, line_breaks);
}

}  // namespace velora
