#include "view/text_box_page.h"

#include "platform/services.h"
#include "script/numbers.h"
#include "view/pages.h"
#include "view/screen.h"

namespace velora {

void TextBoxPage::AddParagraph(const std::string& text) {
  AddToTextStore(screen_, text);
}

void TextBoxPage::Clear() {
  screen_.settings.text_store.clear();
}

void TextBoxPage::LineFeed() {
  const int size = screen_.settings.text_style.size;
  screen_.settings.text_y = ClampCoordinate(int64_t{screen_.settings.text_y} + size + size / 2);
}

void TextBoxPage::Enter() {
  screen_.controls.command_line->SetVisible(false);
  screen_.controls.display_area->ShowPage("3");
  screen_.controls.display_area->SetSize(screen_.config.Int(kTextBoxWidth),
                                         screen_.config.Int(kTextBoxHeight));
  Clear();
  screen_.settings.text_x = screen_.settings.text_y = 0;
  screen_.services.pump().Pump();
}

void TextBoxPage::ReturnFromMap() {
  screen_.controls.display_area->SetSize(screen_.config.Int(kTextBoxWidth),
                                         screen_.config.Int(kTextBoxHeight));
}

void TextBoxPage::SetUp() {
  screen_.controls.command_line->SetVisible(false);
  screen_.controls.display_area->SetSize(screen_.config.Int(kTextBoxWidth),
                                         screen_.config.Int(kTextBoxHeight));
}

}  // namespace velora
