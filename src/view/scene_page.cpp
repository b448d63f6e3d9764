#include "view/scene_page.h"

#include "platform/application.h"
#include "view/screen.h"

namespace velora {

void ScenePage::Add(const std::string& text) {
  screen_.message_line->AppendText(text);
}

void ScenePage::Set(const std::string& text) {
  screen_.message_line->SetText(text);
}

void ScenePage::Clear() {
  screen_.message_line->Clear();
}

void ScenePage::LineFeed() {
  Add("\r\n");
}

void ScenePage::Present() {
  screen_.PresentScene();
}

void ScenePage::Enter() {
  const ConfigTable& c = screen_.config;
  screen_.scene_backing.Fill(HexToColor(screen_.text_style.background));
  screen_.message_line->SetVisible(c.IsOn(35));
  screen_.command_line->SetVisible(c.IsOn(44));
  screen_.display_area->SetSize(c.Int(24), c.Int(25));
  screen_.message_line->Clear();
  screen_.display_area->ShowPage("1");
  PumpMessages();
}

void ScenePage::SetUp() {
  const TextStyle& style = screen_.text_style;
  screen_.message_line->Clear();
  screen_.display_area->SetSize(screen_.config.Int(24), screen_.config.Int(25));
  FontSpec font = screen_.message_line->Font();
  font.face = style.face;
  font.size = style.size;
  font.color = HexToColor(style.text);
  AddStyleFlags(font, style.flags);
  LayOutMessageLine(font);
  screen_.scene->SetFont(font);
}

void ScenePage::LayOutMessageLine(const FontSpec& font) {
  const ConfigTable& c = screen_.config;
  screen_.message_line->SetBounds(c.Int(27), c.Int(28), c.Int(29), c.Int(30));
  screen_.message_line->SetColor(HexToColor(screen_.text_style.background));
  screen_.message_line->SetFont(font);
  screen_.message_line->SetVisible(c.IsOn(35));
}

}  // namespace velora
