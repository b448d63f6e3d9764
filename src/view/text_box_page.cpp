#include "view/text_box_page.h"

#include "app/main_window.h"
#include "platform/application.h"
#include "script/numbers.h"
#include "view/pages.h"

namespace velora {

void TextBoxPage::AddParagraph(const std::string& text) {
  AddToTextStore(main_, text);
}

void TextBoxPage::Clear() {
  main_.text_store.clear();
}

void TextBoxPage::LineFeed() {
  const int size = main_.text_style.size;
  main_.text_y = ClampCoordinate(int64_t{main_.text_y} + size + size / 2);
}

void TextBoxPage::Enter() {
  main_.command_line->SetVisible(false);
  main_.display_area->ShowPage("3");
  main_.display_area->SetSize(main_.config.Int(49), main_.config.Int(50));
  Clear();
  main_.text_x = main_.text_y = 0;
  PumpMessages();
}

void TextBoxPage::SetUp() {
  main_.command_line->SetVisible(false);
  main_.display_area->SetSize(main_.config.Int(49), main_.config.Int(50));
}

}  // namespace velora
