// The page set-up of the script-start reset: the shown page, the command
// panel and the command line restyled from the configuration.
#include "app/form1.h"
#include "app/runner.h"

namespace velora {

void ScriptRunner::SetUpPages() {
  TForm1& f = f_;
  const ConfigTable& c = f.config;
  const TextStyle& style = f.text_style;
  const Color background = HexToColor(style.background);
  const Color text_color = HexToColor(style.text);
  const std::string page = f.Abok1->PageName();
  StyleFlags input_flags = ParseStyleString(c.Line(67));

  if (page == "0") {
    f.Abok1->SetSize(c.Int(24), c.Int(25));
    if (f.text_effect != "scrollup") f.MsgMd0->Clear();
    f.MsgMd0->SetBounds(5, 5, f.Abok1->Width() - 10, f.Abok1->Height() - 10);
    f.MsgMd0->SetColor(background);
    f.MsgMd0->SetFont(MakeFont(c.Line(32), c.Int(33), c.Colour(34),
                               ParseStyleString(c.Line(57))));
    f.text_effect = c.Line(92);
    input_flags = ParseStyleString(c.Line(57));
  } else if (page == "1") {
    f.Msg->Clear();
    f.Msg->SetPosition(c.Int(27), c.Int(28));
    f.Abok1->SetSize(c.Int(24), c.Int(25));
    f.Msg->SetSize(c.Int(29), c.Int(30));
    f.Msg->SetColor(background);
    FontSpec msg_font = f.Msg->Font();
    msg_font.face = style.face;
    msg_font.size = style.size;
    msg_font.color = text_color;
    AddStyleFlags(msg_font, style.flags);
    f.Msg->SetFont(msg_font);
    f.Msg->SetVisible(c.IsOn(35));
    f.Tela->SetFont(msg_font);
  } else if (page == "2") {
    f.Input->SetVisible(false);
    f.Abok1->SetSize(c.Int(51), c.Int(52));
    if (steps.set_up_html_page) steps.set_up_html_page();
  } else if (page == "3") {
    f.Input->SetVisible(false);
    f.Abok1->SetSize(c.Int(49), c.Int(50));
    if (steps.set_up_text_box_page) steps.set_up_text_box_page();
  }

  // The command panel, on every page.
  f.Abok2->SetBounds(c.Int(45), c.Int(46), c.Int(47), c.Int(48));
  const Color panel_background = c.Colour(c.Line(94).empty() ? 18 : 94);
  if (!c.Line(94).empty()) f.Abok2->SetColor(panel_background);
  FontSpec panel_font = f.TelCmd->Font();
  panel_font.face = c.Line(15);
  panel_font.size = c.Int(16);
  panel_font.color = c.Colour(19);
  AddStyleFlags(panel_font, style.flags);
  f.TelCmd->SetFont(panel_font);
  ResetSurface(f.TelCmd->Picture(), f.Abok2->Width(), f.Abok2->Height(), panel_background);
  f.TelCmd->Invalidate();
  ResetSurface(f.panel_backing, f.Abok2->Width(), f.Abok2->Height(), panel_background);
  f.Abok2->SetVisible(c.IsOn(53));

  // The command line, on every page.
  f.Input->SetBounds(c.Int(36), c.Int(37), c.Int(38), c.Int(39));
  f.Input->SetColor(c.Colour(40));
  FontSpec input_font = f.Input->Font();
  input_font.face = c.Line(41);
  input_font.size = c.Int(42);
  input_font.color = c.Colour(43);
  AddStyleFlags(input_font, input_flags);
  f.Input->SetFont(input_font);
  f.Input->SetText("");
  if (f.modelo == "0" || f.modelo == "1") f.Input->SetVisible(c.IsOn(44));
}

}  // namespace velora
