// The game-start layout: every control placed, sized and coloured from the
// configuration table.
#include "app/form1.h"

namespace velora {

// A fresh 24-bit surface of the control's size in the background colour.
void ResetSurface(Bitmap& bitmap, int width, int height, Color background) {
  if (bitmap.Width() != width || bitmap.Height() != height) bitmap.AllocateUninitialized(width, height);
  bitmap.Fill(background);
}

void TForm1::ApplyGameStartLayout() {
  const ConfigTable& c = config;
  // 1. Window area, game variables, opening picture.
  Abok0->ShowPage(0);
  ReadGameVariables();
  SizeWindowArea();
  LoadPicture(c.Line(13), *TelAber);

  // 2. Backdrop.
  if (!c.Line(14).empty()) {
    Imp->ClearPicture();
    LoadPicture(c.Line(14), *Imp);
    ApplyWindowShape();
  }

  // 3. Text style and colours.
  text_style.Reload(c);
  text_style.link = c.Line(20);
  text_style.hover = c.Line(21);
  const Color background = HexToColor(text_style.background);
  const Color text_color = HexToColor(text_style.text);
  const FontSpec style_font = MakeFont(text_style.face, text_style.size, text_color, text_style.flags);

  // 4. Display area.
  Abok1->SetBounds(c.Int(22), c.Int(23), c.Int(24), c.Int(25));
  Abok1->SetColor(background);
  modelo = c.Line(26);

  // 5. Text page.
  MsgMd0->SetBounds(5, 5, Abok1->Width() - 10, Abok1->Height() - 10);
  MsgMd0->SetColor(background);
  MsgMd0->SetFont(MakeFont(c.Line(32), c.Int(33), c.Colour(34),
                         ParseStyleString(c.Line(57))));

  // 6. Picture page: message line, picture panel, scene and its backing bitmap.
  Msg->SetBounds(c.Int(27), c.Int(28), c.Int(29), c.Int(30));
  Msg->SetColor(background);
  Msg->SetFont(style_font);
  Msg->SetVisible(c.IsOn(35));
  PanTel->SetSize(c.Int(58), c.Int(59));
  PanTel->SetColor(background);
  Tela->SetSize(PanTel->Width(), PanTel->Height());
  ResetSurface(Tela->Picture(), Tela->Width(), Tela->Height(), background);
  Tela->Invalidate();
  Tela->SetFont(style_font);
  ResetSurface(scene_backing, Tela->Width(), Tela->Height(), background);

  // 7. The monitor mode shows the scene's size.
  if (modelo == "4") Abok1->SetSize(Tela->Width(), Tela->Height());

  // 12. Command line.
  Input->SetBounds(c.Int(36), c.Int(37), c.Int(38), c.Int(39));
  Input->SetColor(c.Colour(40));
  Input->SetFont(MakeFont(c.Line(41), c.Int(42), c.Colour(43),
                        ParseStyleString(c.Line(68))));
  Input->SetVisible(c.IsOn(44));

  // 13. Command panel and its backing bitmap.
  Abok2->SetBounds(c.Int(45), c.Int(46), c.Int(47), c.Int(48));
  TelCmd->SetSize(Abok2->Width(), Abok2->Height());
  ResetSurface(TelCmd->Picture(), Abok2->Width(), Abok2->Height(), background);
  TelCmd->Invalidate();
  TelCmd->SetFont(style_font);
  ResetSurface(panel_backing, Abok2->Width(), Abok2->Height(), background);
  Abok2->SetVisible(c.IsOn(53));

  // 14. Exit button and its caption.
  btFim->SetPosition(c.Int(64), c.Int(65));
  exit_button_picture = c.Line(66);
  LoadExitButton("U-");
  lbFim->SetPosition(btFim->Left() + btFim->Width() + 2, btFim->Top() + 3);
  lbFim->SetFont(MakeFont(c.Line(69), c.Int(70), c.Colour(71), {}));
  lbFim->SetText(c.Line(72));
  lbFim->FitText();
  lbFim->BringToFront();
}

}  // namespace velora
