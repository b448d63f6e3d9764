// The scene screen's commands.
#include "view/scene_commands.h"

#include "platform/files.h"
#include "platform/services.h"
#include "script/command_table.h"
#include "script/game_file_reader.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"

namespace velora {
namespace {

// "tela=": the scene picture, and the request a press on the scene runs.
void ScenePicture(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string picture = line.Value(1);
  line.Note(picture);
  // A missing picture, or a missing script when a request is given, ends the command before
  // anything changes.
  if (!GameFileExists(line.game.image_folder + picture))
    return line.Note(" <--- arquivo n\xE3o existe");
  const std::string request = line.host.ResolveAlias(line.Value(2));
  if (!request.empty() && !line.host.ScriptExists(request, ".scp"))
    return line.Note(",", request, " <--- script n\xE3o existe");
  // The press request is kept even while the scene is hidden; the picture reaches the scene
  // backing only when the scene is shown.
  screen.pointer.state.scene_click_request = request;
  if (screen.SceneShown()) {
    // The picture is loaded through the staging image, then stretched to the scene image's current
    // size.
    screen.LoadPicture(picture, *screen.controls.staging);
    screen.backings.scene.StretchDraw(
        screen.controls.staging->Picture(),
        {0, 0, screen.controls.scene->Width(), screen.controls.scene->Height()});
    screen.PresentScene();
  }
  // The page hears of the picture and request whether or not the scene is shown.
  screen.page().SceneSet(picture, request);
}

void HeadsUp(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string first = line.Value(1);
  // Four forms follow: off, on, lnk or fig with a placed picture, or a heads-up picture name with
  // its position.
  if (first.empty()) return line.Note(" <--- falta par\xE2metro");
  if (first == "off") {
    screen.settings.hud_on = false;
    return;
  }
  if (first == "on") {
    line.Note("on");
    // The key colour is set before the heads-up picture is drawn keyed onto the scene backing;
    // nothing is presented here.
    screen.controls.hud_image->Picture().transparent_color = kColorKey;
    screen.settings.hud_on = true;
    screen.backings.scene.DrawKeyed(screen.controls.hud_image->Picture(),
                                    {screen.settings.hud_x, screen.settings.hud_y});
    return;
  }
  if (first == "lnk" || first == "fig") {
    const std::string picture = line.Value(2);
    // A missing file, or a heads-up picture not yet loaded, ends lnk and fig without a note.
    if (!GameFileExists(line.game.image_folder + picture) ||
        screen.controls.hud_image->Picture().IsEmpty())
      return;
    screen.LoadPicture(picture, *screen.controls.staging);
    const Bitmap& staged = screen.controls.staging->Picture();
    const int x = line.Coordinate(3), y = line.Coordinate(4);
    // Width and height default to the loaded picture's size.
    const int w = line.Coordinate(5, staged.Width()), h = line.Coordinate(6, staged.Height());
    // The picture is drawn into the heads-up picture itself, not onto the scene.
    screen.controls.hud_image->Picture().StretchDraw(staged, {x, y, w, h});
    screen.services.pump().Pump();
    if (first == "lnk") {
      Area area;
      area.kind = "lnk";
      area.x = x;
      area.y = y;
      area.width = w;
      area.height = h;
      area.request = line.Value(7);
      // The cursor defaults to 1, and unreadable text also gives 1.
      area.cursor = ReadIntOr(OrDefault(line.Value(8), "1"), 1);
      // Beside an active viewer they answer on the scene; without one they
      // wait in the viewer's group, which the scene only tests with a viewer.
      screen.pointer.state.areas.Add(screen.viewer.Active() ? AreaGroup::Scene : AreaGroup::Viewer,
                                     std::move(area));
    }
    return;
  }
  // Otherwise the first argument names the heads-up picture, which is loaded only if the file
  // exists.
  if (GameFileExists(line.game.image_folder + first))
    screen.LoadPicture(first, *screen.controls.hud_image);
  if (!screen.SceneShown()) return;
  if (screen.controls.hud_image->Picture().IsEmpty())
    return line.Note(" <--- n\xE3o tem arquivo hud instalado");
  // The picture's name stands where x would: it reads as 0.
  screen.settings.hud_x = ClampCoordinate(ReadIntOr(first, 0));
  screen.settings.hud_y = line.Coordinate(2);
  line.Note(screen.settings.hud_x, ",", screen.settings.hud_y);
}

void Backdrop(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string picture = line.Value(1);
  line.Note(picture);
  if (picture.empty()) return line.Note(" <--- n\xE3o informou o nome do arquivo");
  if (!GameFileExists(line.game.image_folder + picture))
    return line.Note(" <--- arquivo n\xE3o existe");
  screen.LoadPicture(picture, *screen.controls.staging);
  // The staging load only measures the picture, so the window and controls can take its size
  // before the backdrop loads it.
  const int w = screen.controls.staging->Picture().Width(),
            h = screen.controls.staging->Picture().Height();
  screen.window.SetClientSize(w, h);
  screen.controls.window_area->SetSize(w, h);
  screen.controls.backdrop->SetSize(w, h);
  screen.controls.backdrop->ClearPicture();
  screen.LoadPicture(picture, *screen.controls.backdrop);
  // The window's shape is applied once the backdrop holds the new picture.
  screen.ApplyWindowShape();
}

void TopStrip(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // An empty argument means on, and any word but on or off changes nothing.
  const std::string on = OrDefault(line.Value(1), "on");
  line.Note(on);
  if (on == "on") {
    // Each on moves the text page's top to 20 and shrinks it by 20, and each off moves it to 5 and
    // grows it by 20, so repeated calls keep changing its height.
    screen.controls.text_page->SetBounds(screen.controls.text_page->Left(), 20,
                                         screen.controls.text_page->Width(),
                                         screen.controls.text_page->Height() - 20);
    screen.controls.top_bar->SetSize(screen.controls.text_page->Width(),
                                     screen.controls.top_bar->Height());
    screen.controls.top_bar->SetColor(screen.controls.command_line->ColorValue());
  } else if (on == "off") {
    screen.controls.text_page->SetBounds(screen.controls.text_page->Left(), 5,
                                         screen.controls.text_page->Width(),
                                         screen.controls.text_page->Height() + 20);
  }
}

void Border(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const int width = ReadIntOr(line.Value(1), 0);
  const Color colour = HexToColor(OrDefault(line.Value(2), "000000"));
  // The opening picture is used when the display shows the page named Abertura, the backdrop on
  // page 0, and otherwise no border is drawn.
  ImageControl* image = screen.controls.window_area->PageName() == "Abertura"
                            ? screen.controls.opening_picture
                        : screen.controls.window_area->PageIndex() == 0 ? screen.controls.backdrop
                                                                        : nullptr;
  if (!image || image->Picture().IsEmpty()) return;
  Bitmap& picture = image->Picture();
  // The frame is drawn inside the picture's edges with the given width, which is 0 when
  // unreadable, in black by default.
  picture.FrameRect({0, 0, picture.Width(), picture.Height()}, colour, width);
  screen.presenter.Present(screen.surfaces.Of(*image));
}

void Caption(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  std::string text = OrDefault(line.Value(1), "Sem texto.");
  text = screen.MarkersReplaced(text);
  // A text of just "$" stands for the stored text.
  if (text == "$") text = screen.settings.text_store;
  // The monitor enlarges the caption as it does the game's picture.
  const double scale = screen.settings.monitor_scale;
  const int x = ScaleCoordinate(line.Coordinate(2), scale);
  const int y = ScaleCoordinate(line.Coordinate(3), scale);
  const int w = ScaleCoordinate(line.Coordinate(4), scale);
  const int h = ScaleCoordinate(line.Coordinate(5), scale);
  const std::string face = line.Value(6), size = OrDefault(line.Value(7), "1");
  const std::string colour = line.Value(8), shadow = line.Value(9);
  line.Note(text, ",", line.Value(2), ",", line.Value(3), ",");
  line.Note(face, ",", size, ",", colour, ",", shadow);
  const CaptionLabels labels = screen.page().Captions();
  if (!labels.caption) return;
  Label::Align align = screen.settings.alignment == "right"    ? Label::Align::Right
                       : screen.settings.alignment == "center" ? Label::Align::Center
                                                               : Label::Align::Left;
  FontSpec font = labels.caption->Font();
  font.face = face;
  // Size defaults to 1 and is scaled like the coordinates; the face is always replaced, even by an
  // empty argument.
  font.size = ScaleCoordinate(ReadIntOr(size, 1), scale);
  if (!colour.empty()) font.color = HexToColor(colour);
  font.bold = screen.settings.text_style.flags.bold;
  font.italic = screen.settings.text_style.flags.italic;
  font.underline = screen.settings.text_style.flags.underline;
  FontSpec shadow_font = font;
  // Without a shadow argument, the shadow keeps its label's current colour.
  shadow_font.color = shadow.empty() ? labels.shadow->Font().color : HexToColor(shadow);
  labels.caption->SetBounds(x, y, w, h);
  labels.caption->SetFont(font);
  labels.caption->SetAlignment(align);
  labels.caption->SetText(text);
  // The shadow lies under the caption, 2 pixels down and left when its colour differs.
  const bool aside = labels.shadow_always_aside || shadow_font.color != font.color;
  // With the caption at (100,50) and a differing shadow colour, the shadow sits at (98,52); with
  // the same colour it lies exactly under the caption unless the labels say it always stands
  // aside.
  labels.shadow->SetBounds(aside ? x - 2 : x, aside ? y + 2 : y, w, h);
  labels.shadow->SetFont(shadow_font);
  labels.shadow->SetAlignment(align);
  labels.shadow->SetText(text);
  // The caption is raised last so it covers its shadow.
  labels.caption->BringToFront();
}

void Shape(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string source = line.Value(1);
  if (source.empty()) return line.Note(" <--- informe nome do shape/texto");
  const double scale = screen.settings.monitor_scale;
  // Position is scaled at once; width and height are scaled only for pictures, while texts take
  // their unscaled extent.
  const int x = ScaleCoordinate(ReadIntOr(line.Value(2), 0), scale);
  const int y = ScaleCoordinate(ReadIntOr(line.Value(3), 0), scale);
  int w = ReadIntOr(line.Value(4), 0), h = ReadIntOr(line.Value(5), 0);
  const std::string request = line.Value(6);
  const Surface* surface = screen.page().SceneSurface();
  // Without a scene surface on the current page, the command does nothing.
  if (!surface) return;
  Bitmap& canvas = *surface->canvas;
  if (IsPictureName(source)) {
    if (!GameFileExists(line.game.image_folder + source))
      return line.Note(" <--- arquivo inexistente!");
    screen.LoadPicture(source, *screen.controls.staging);
    const Bitmap& staged = screen.controls.staging->Picture();
    // A width or height of 0 takes the picture's own size before scaling.
    w = ScaleCoordinate(w ? w : staged.Width(), scale);
    h = ScaleCoordinate(h ? h : staged.Height(), scale);
    canvas.StretchDrawKeyed(staged, {x, y, w, h});
  } else {
    const FontSpec font = surface->image->Font();
    const Bitmap::Extent extent = Bitmap::TextExtent(source, font);
    w = extent.width;
    h = extent.height;
    canvas.DrawText(x, y, source, font);
    if (!request.empty()) {
      // The underline sits at the scaled offset plus y + h - 6, so offset 4, y 10 and height 16
      // put it at row 24; it spans x to x + w.
      const int yu = ClampCoordinate(
          int64_t{ScaleCoordinate(screen.settings.text_box.link_underline_offset, scale)} + y + h -
          6);
      canvas.DrawLine(x, yu, ClampCoordinate(int64_t{x} + w), yu, font.color,
                      ScaleCoordinate(screen.settings.text_box.link_underline_size, scale));
    }
  }
  // Only a request in argument 6 makes the shape clickable, as a Scene area with cursor 1;
  // argument 7 names its pressed picture.
  if (request.empty()) return;
  Area area;
  area.text = source;
  area.request = line.host.ResolveAlias(request);
  area.pressed = line.Value(7);
  area.x = x;
  area.y = y;
  area.width = w;
  area.height = h;
  area.cursor = 1;
  screen.pointer.state.areas.Add(AreaGroup::Scene, std::move(area));
}

void Refresh(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string what = line.Value(1);
  // fnc presents the command panel, btfim reloads the exit button, btedc does nothing, and any
  // other word, empty included, presents the current page.
  if (what == "fnc") {
    screen.presenter.Present(screen.surfaces.Of(*screen.controls.command_panel));
    screen.services.pump().Pump();
  } else if (what == "btfim") {
    screen.LoadExitButton("U-");
  } else if (what != "btedc") {
    screen.page().Present();
    screen.services.pump().Pump();
  }
}

void SaveScene(Interpreter& line) {
  ScreenOf(line).page().KeepShown();
}

void Visible(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string first = line.Value(1);
  // Window-wide words are checked first; any other first argument switches parts instead.
  if (first == "false") return screen.window.Hide();
  if (first == "true") return screen.window.Show();
  if (first == "stop") return screen.window.SetEnabled(false);
  if (first == "cont") return screen.window.SetEnabled(true);
  const std::initializer_list<std::initializer_list<Control*>> parts = {
      {screen.controls.display_area},
      {screen.controls.command_panel_area},
      {screen.controls.command_line},
      {screen.controls.exit_button, screen.controls.exit_caption}};
  // Arguments 1 to 4 switch the display, the command panel, the command line, and the exit button
  // with its caption; words other than on and off leave a part as it is.
  int i = 1;
  for (const auto& part : parts) {
    const std::string value = line.Value(i++);
    for (Control* c : part) {
      if (value == "on") c->SetVisible(true);
      if (value == "off") c->SetVisible(false);
    }
  }
}

void Focus(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string target = line.Value(1);
  line.Note(target);
  // The window is focused and raised for every target, unknown ones included, before the target's
  // own step.
  screen.window.SetFocus();
  screen.window.BringToFront();
  if (target == "web") screen.pages.html.WaitPageAndFocus();
  if (target == "inp") screen.controls.command_line->SetFocus();
  if (target == "fnc") screen.controls.command_panel_area->BringToFront();
  if (target == "vsr") screen.controls.display_area->BringToFront();
  if (target == "msg") screen.page().FocusText();
}

// The page a game points its players to for updates and downloads.
void DownloadPage(Interpreter& line) {
  ScreenOf(line).controls.display_area->ShowPage("Down");
}

}  // namespace

void RegisterSceneCommands(CommandTable& table) {
  table.Add({"tela", "tela=", "telpos", "telpos=", "telloc", "telloc="}, ScenePicture);
  // Argument 1 of each scene picture command name is marked as a picture, and argument 2 as a
  // script.
  table.Name({"tela", "tela=", "telpos", "telpos=", "telloc", "telloc="}, 1,
             ArgumentKind::kPicture);
  table.Name({"tela", "tela=", "telpos", "telpos=", "telloc", "telloc="}, 2, ArgumentKind::kScript);
  table.Add({"hud="}, HeadsUp);
  table.Add({"download"}, DownloadPage);
  table.Add({"painel", "painel=", "loadpainel", "loadpainel=", "loadpan", "loadpan="}, Backdrop);
  table.Name({"painel", "painel=", "loadpainel", "loadpainel=", "loadpan", "loadpan="}, 1,
             ArgumentKind::kPicture);
  table.Add({"barratop"}, TopStrip);
  table.Add({"borda=", "border="}, Border);
  table.Add({"legenda=", "subtitle="}, Caption);
  table.Add({"shape", "shape="}, Shape);
  table.Name({"shape", "shape="}, 1, ArgumentKind::kPicture);
  table.Name({"shape", "shape="}, 6, ArgumentKind::kRequest);
  table.Add({"refresh"}, Refresh);
  table.Add({"savebuf", "putbuf"}, SaveScene);
  table.Add({"visible", "visible=", "areas="}, Visible);
  table.Add({"setfoco="}, Focus);
}

}  // namespace velora
