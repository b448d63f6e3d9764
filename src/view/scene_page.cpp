#include "view/scene_page.h"

#include "app/main_window.h"
#include "platform/application.h"

namespace velora {

void ScenePage::Add(const std::string& text) {
  main_.message_line->AppendText(text);
}

void ScenePage::Set(const std::string& text) {
  main_.message_line->SetText(text);
}

void ScenePage::Clear() {
  main_.message_line->Clear();
}

void ScenePage::LineFeed() {
  Add("\r\n");
}

void ScenePage::Present() {
  main_.PresentScene();
}

void ScenePage::Enter() {
  const ConfigTable& c = main_.config;
  main_.scene_backing.Fill(HexToColor(main_.text_style.background));
  main_.message_line->SetVisible(c.IsOn(35));
  main_.command_line->SetVisible(c.IsOn(44));
  main_.display_area->SetSize(c.Int(24), c.Int(25));
  main_.message_line->Clear();
  main_.display_area->ShowPage("1");
  PumpMessages();
}

void ScenePage::SetUp() {
  const TextStyle& style = main_.text_style;
  main_.message_line->Clear();
  main_.display_area->SetSize(main_.config.Int(24), main_.config.Int(25));
  FontSpec font = main_.message_line->Font();
  font.face = style.face;
  font.size = style.size;
  font.color = HexToColor(style.text);
  AddStyleFlags(font, style.flags);
  LayOutMessageLine(font);
  main_.scene->SetFont(font);
}

void ScenePage::LayOutMessageLine(const FontSpec& font) {
  const ConfigTable& c = main_.config;
  main_.message_line->SetBounds(c.Int(27), c.Int(28), c.Int(29), c.Int(30));
  main_.message_line->SetColor(HexToColor(main_.text_style.background));
  main_.message_line->SetFont(font);
  main_.message_line->SetVisible(c.IsOn(35));
}

}  // namespace velora
