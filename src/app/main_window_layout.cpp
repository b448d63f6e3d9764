// The game-start layout: every control placed, sized and coloured from the
// configuration table.
#include "app/main_window.h"

namespace velora {

// A fresh 24-bit surface of the control's size in the background colour.
void ResetSurface(Bitmap& bitmap, int width, int height, Color background) {
  if (bitmap.Width() != width || bitmap.Height() != height)
    bitmap.AllocateUninitialized(width, height);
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
  const FontSpec style_font =
      MakeFont(text_style.face, text_style.size, text_color, text_style.flags);

  // 4. Display area.
  display_area->SetBounds(c.Int(22), c.Int(23), c.Int(24), c.Int(25));
  display_area->SetColor(background);
  // A line that names no mode leaves the one the window started with.
  display_mode = ParseDisplayMode(c.Line(26)).value_or(display_mode);

  // 5. Text page.
  pages.text.LayOut();

  // 6. Picture page: message line, picture panel, scene and its backing bitmap.
  pages.scene.LayOutMessageLine(style_font);
  scene_panel->SetSize(c.Int(58), c.Int(59));
  scene_panel->SetColor(background);
  scene->SetSize(scene_panel->Width(), scene_panel->Height());
  ResetSurface(scene->Picture(), scene->Width(), scene->Height(), background);
  scene->Invalidate();
  scene->SetFont(style_font);
  ResetSurface(scene_backing, scene->Width(), scene->Height(), background);

  // 7. The monitor mode shows the scene's size.
  if (display_mode == DisplayMode::kMonitor) display_area->SetSize(scene->Width(), scene->Height());

  // 12. Command line.
  LayOutCommandLine(*this,
                    MakeFont(c.Line(41), c.Int(42), c.Colour(43), ParseStyleString(c.Line(68))));
  command_line->SetVisible(c.IsOn(44));

  // 13. Command panel and its backing bitmap.
  LayOutCommandPanel(*this, background, style_font);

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
