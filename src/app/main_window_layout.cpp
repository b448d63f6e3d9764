// The game-start layout: every control placed, sized and coloured from the
// configuration table.
#include "app/main_window.h"

namespace velora {

// A fresh 24-bit surface of the control's size in the background colour.
void ResetSurface(Bitmap& bitmap, int width, int height, Color background) {
  if (bitmap.Width() != width || bitmap.Height() != height) bitmap.AllocateUninitialized(width, height);
  bitmap.Fill(background);
}

void MainWindow::ApplyGameStartLayout() {
  const ConfigTable& c = config;
  // 1. Window area, game variables, opening picture.
  window_area->ShowPage(0);
  ReadGameVariables();
  SizeWindowArea();
  LoadPicture(c.Line(13), *opening_picture);

  // 2. Backdrop.
  if (!c.Line(14).empty()) {
    backdrop->ClearPicture();
    LoadPicture(c.Line(14), *backdrop);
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
  display_area->SetBounds(c.Int(22), c.Int(23), c.Int(24), c.Int(25));
  display_area->SetColor(background);
  display_mode = c.Line(26);

  // 5. Text page.
  text_page->SetBounds(5, 5, display_area->Width() - 10, display_area->Height() - 10);
  text_page->SetColor(background);
  text_page->SetFont(MakeFont(c.Line(32), c.Int(33), c.Colour(34),
                         ParseStyleString(c.Line(57))));

  // 6. Picture page: message line, picture panel, scene and its backing bitmap.
  message_line->SetBounds(c.Int(27), c.Int(28), c.Int(29), c.Int(30));
  message_line->SetColor(background);
  message_line->SetFont(style_font);
  message_line->SetVisible(c.IsOn(35));
  scene_panel->SetSize(c.Int(58), c.Int(59));
  scene_panel->SetColor(background);
  scene->SetSize(scene_panel->Width(), scene_panel->Height());
  ResetSurface(scene->Picture(), scene->Width(), scene->Height(), background);
  scene->Invalidate();
  scene->SetFont(style_font);
  ResetSurface(scene_backing, scene->Width(), scene->Height(), background);

  // 7. The monitor mode shows the scene's size.
  if (display_mode == "4") display_area->SetSize(scene->Width(), scene->Height());

  // 12. Command line.
  command_line->SetBounds(c.Int(36), c.Int(37), c.Int(38), c.Int(39));
  command_line->SetColor(c.Colour(40));
  command_line->SetFont(MakeFont(c.Line(41), c.Int(42), c.Colour(43),
                        ParseStyleString(c.Line(68))));
  command_line->SetVisible(c.IsOn(44));

  // 13. Command panel and its backing bitmap.
  command_panel_area->SetBounds(c.Int(45), c.Int(46), c.Int(47), c.Int(48));
  command_panel->SetSize(command_panel_area->Width(), command_panel_area->Height());
  ResetSurface(command_panel->Picture(), command_panel_area->Width(), command_panel_area->Height(), background);
  command_panel->Invalidate();
  command_panel->SetFont(style_font);
  ResetSurface(panel_backing, command_panel_area->Width(), command_panel_area->Height(), background);
  command_panel_area->SetVisible(c.IsOn(53));

  // 14. Exit button and its caption.
  exit_button->SetPosition(c.Int(64), c.Int(65));
  exit_button_picture = c.Line(66);
  LoadExitButton("U-");
  exit_caption->SetPosition(exit_button->Left() + exit_button->Width() + 2, exit_button->Top() + 3);
  exit_caption->SetFont(MakeFont(c.Line(69), c.Int(70), c.Colour(71), {}));
  exit_caption->SetText(c.Line(72));
  exit_caption->FitText();
  exit_caption->BringToFront();
}

}  // namespace velora
