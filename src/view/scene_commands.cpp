// The scene screen's commands.
#include "view/scene_commands.h"

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/picture_files.h"
#include "view/text_markers.h"

namespace velora {
namespace {

// A game coordinate enlarged as the monitor mode shows it.
int Scaled(int value, double scale) {
  const double scaled = value * scale;
  return scaled >= kMaxCoordinate    ? kMaxCoordinate
         : scaled <= -kMaxCoordinate ? -kMaxCoordinate
                                     : static_cast<int>(scaled);
}

// "tela=": the scene picture, and the request a press on the scene runs.
void ScenePicture(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string picture = line.Value(1);
  line.Note(picture);
  if (!GameFileExists(main.game.image_folder + picture))
    return line.Note(" <--- arquivo n\xE3o existe");
  const std::string request = main.ResolveAlias(line.Value(2));
  if (!request.empty() && !main.ScriptExists(request, ".scp"))
    return line.Note(",", request, " <--- script n\xE3o existe");
  main.scene_click_request = request;
  if (main.display_mode == DisplayMode::kScene) {
    main.LoadPicture(picture, *main.staging);
    main.scene_backing.StretchDraw(main.staging->Picture(), 0, 0, main.scene->Width(),
                                   main.scene->Height());
    main.PresentScene();
  }
}

void HeadsUp(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string first = line.Value(1);
  if (first.empty()) return line.Note(" <--- falta par\xE2metro");
  if (first == "off") {
    main.hud_on = false;
    return;
  }
  if (first == "on") {
    line.Note("on");
    main.hud_image->Picture().transparent_color = kColorKey;
    main.hud_on = true;
    main.scene_backing.DrawKeyed(main.hud_image->Picture(), main.hud_x, main.hud_y);
    return;
  }
  if (first == "lnk" || first == "fig") {
    const std::string picture = line.Value(2);
    if (!GameFileExists(main.game.image_folder + picture) || main.hud_image->Picture().IsEmpty())
      return;
    main.LoadPicture(picture, *main.staging);
    const Bitmap& staged = main.staging->Picture();
    const int x = line.Coordinate(3), y = line.Coordinate(4);
    const int w = line.Coordinate(5, staged.Width()), h = line.Coordinate(6, staged.Height());
    main.hud_image->Picture().StretchDraw(staged, x, y, w, h);
    PumpMessages();
    if (first == "lnk") {
      Area area;
      area.kind = "lnk";
      area.x = x;
      area.y = y;
      area.width = w;
      area.height = h;
      area.request = line.Value(7);
      area.cursor = ReadIntOr(OrDefault(line.Value(8), "1"), 1);
      // Until the panoramic viewer exists its links wait in the viewer's group.
      main.areas.Add(AreaGroup::Viewer, std::move(area));
    }
    return;
  }
  if (GameFileExists(main.game.image_folder + first)) main.LoadPicture(first, *main.hud_image);
  if (main.display_mode != DisplayMode::kScene) return;
  if (main.hud_image->Picture().IsEmpty())
    return line.Note(" <--- n\xE3o tem arquivo hud instalado");
  // The picture's name stands where x would: it reads as 0.
  main.hud_x = ClampCoordinate(ReadIntOr(first, 0));
  main.hud_y = line.Coordinate(2);
  line.Note(main.hud_x, ",", main.hud_y);
}

void Backdrop(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string picture = line.Value(1);
  line.Note(picture);
  if (picture.empty()) return line.Note(" <--- n\xE3o informou o nome do arquivo");
  if (!GameFileExists(main.game.image_folder + picture))
    return line.Note(" <--- arquivo n\xE3o existe");
  main.LoadPicture(picture, *main.staging);
  const int w = main.staging->Picture().Width(), h = main.staging->Picture().Height();
  main.window.SetClientSize(w, h);
  main.window_area->SetSize(w, h);
  main.backdrop->SetSize(w, h);
  main.backdrop->ClearPicture();
  main.LoadPicture(picture, *main.backdrop);
  main.ApplyWindowShape();
}

void TopStrip(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string on = OrDefault(line.Value(1), "on");
  line.Note(on);
  if (on == "on") {
    main.text_page->SetBounds(main.text_page->Left(), 20, main.text_page->Width(),
                              main.text_page->Height() - 20);
    main.top_bar->SetSize(main.text_page->Width(), main.top_bar->Height());
    main.top_bar->SetColor(main.command_line->ColorValue());
  } else if (on == "off") {
    main.text_page->SetBounds(main.text_page->Left(), 5, main.text_page->Width(),
                              main.text_page->Height() + 20);
  }
}

void Border(Interpreter& line) {
  MainWindow& main = Main(line);
  const int width = ReadIntOr(line.Value(1), 0);
  const Color colour = HexToColor(OrDefault(line.Value(2), "000000"));
  ImageControl* image = main.window_area->PageName() == "Abertura" ? main.opening_picture
                        : main.window_area->PageIndex() == 0       ? main.backdrop
                                                                   : nullptr;
  if (!image || image->Picture().IsEmpty()) return;
  Bitmap& picture = image->Picture();
  picture.FrameRect(0, 0, picture.Width(), picture.Height(), colour, width);
  image->Invalidate();
}

void Caption(Interpreter& line) {
  MainWindow& main = Main(line);
  std::string text = OrDefault(line.Value(1), "Sem texto.");
  text = ReplaceMarkers(text, main.display_mode);
  if (text == "$") text = main.text_store;
  const int x = line.Coordinate(2), y = line.Coordinate(3);
  const int w = line.Coordinate(4), h = line.Coordinate(5);
  const std::string face = line.Value(6), size = OrDefault(line.Value(7), "1");
  const std::string colour = line.Value(8), shadow = line.Value(9);
  line.Note(text, ",", line.Value(2), ",", line.Value(3), ",");
  line.Note(face, ",", size, ",", colour, ",", shadow);
  if (main.display_mode != DisplayMode::kScene) return;
  Label::Align align = main.alignment == "right"    ? Label::Align::Right
                       : main.alignment == "center" ? Label::Align::Center
                                                    : Label::Align::Left;
  FontSpec font = main.caption->Font();
  font.face = face;
  font.size = ReadIntOr(size, 1);
  if (!colour.empty()) font.color = HexToColor(colour);
  font.bold = main.text_style.flags.bold;
  font.italic = main.text_style.flags.italic;
  font.underline = main.text_style.flags.underline;
  FontSpec shadow_font = font;
  shadow_font.color = shadow.empty() ? main.caption_shadow->Font().color : HexToColor(shadow);
  main.caption->SetBounds(x, y, w, h);
  main.caption->SetFont(font);
  main.caption->SetAlignment(align);
  main.caption->SetText(text);
  // The shadow lies under the caption, 2 pixels down and left when its colour differs.
  const bool offset = shadow_font.color != font.color;
  main.caption_shadow->SetBounds(offset ? x - 2 : x, offset ? y + 2 : y, w, h);
  main.caption_shadow->SetFont(shadow_font);
  main.caption_shadow->SetAlignment(align);
  main.caption_shadow->SetText(text);
  main.caption->BringToFront();
}

void Shape(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string source = line.Value(1);
  if (source.empty()) return line.Note(" <--- informe nome do shape/texto");
  const double scale = main.monitor_scale;
  const int x = Scaled(ReadIntOr(line.Value(2), 0), scale);
  const int y = Scaled(ReadIntOr(line.Value(3), 0), scale);
  int w = ReadIntOr(line.Value(4), 0), h = ReadIntOr(line.Value(5), 0);
  const std::string request = line.Value(6);
  if (main.display_mode != DisplayMode::kScene) return;  // the monitor page draws its own shapes
  Bitmap& canvas = main.scene_backing;
  if (IsPictureName(source)) {
    if (!GameFileExists(main.game.image_folder + source))
      return line.Note(" <--- arquivo inexistente!");
    main.LoadPicture(source, *main.staging);
    const Bitmap& staged = main.staging->Picture();
    w = Scaled(w ? w : staged.Width(), scale);
    h = Scaled(h ? h : staged.Height(), scale);
    canvas.StretchDrawKeyed(staged, x, y, w, h);
  } else {
    const FontSpec font = main.scene->Font();
    const Bitmap::Extent extent = Bitmap::TextExtent(source, font);
    w = extent.width;
    h = extent.height;
    canvas.DrawText(x, y, source, font);
    if (!request.empty()) {
      const int yu =
          ClampCoordinate(int64_t{Scaled(main.link_underline_offset, scale)} + y + h - 6);
      canvas.DrawLine(x, yu, ClampCoordinate(int64_t{x} + w), yu, font.color,
                      Scaled(main.link_underline_size, scale));
    }
  }
  if (request.empty()) return;
  Area area;
  area.text = source;
  area.request = main.ResolveAlias(request);
  area.pressed = line.Value(7);
  area.x = x;
  area.y = y;
  area.width = w;
  area.height = h;
  area.cursor = 1;
  main.areas.Add(AreaGroup::Scene, std::move(area));
}

void Refresh(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string what = line.Value(1);
  if (what == "fnc") {
    main.command_panel->SetPicture(main.panel_backing);
    PumpMessages();
  } else if (what == "btfim") {
    main.LoadExitButton("U-");
  } else if (what != "btedc") {
    if (main.display_mode == DisplayMode::kScene) main.PresentScene();
    PumpMessages();
  }
}

void SaveScene(Interpreter& line) {
  MainWindow& main = Main(line);
  if (main.display_mode == DisplayMode::kScene)
    main.scene_backing.Draw(main.scene->Picture(), 0, 0);
}

void Visible(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string first = line.Value(1);
  if (first == "false") return main.window.Hide();
  if (first == "true") return main.window.Show();
  if (first == "stop") return main.window.SetEnabled(false);
  if (first == "cont") return main.window.SetEnabled(true);
  const std::initializer_list<std::initializer_list<Control*>> parts = {
      {main.display_area},
      {main.command_panel_area},
      {main.command_line},
      {main.exit_button, main.exit_caption}};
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
  MainWindow& main = Main(line);
  const std::string target = line.Value(1);
  line.Note(target);
  main.window.SetFocus();
  main.window.BringToFront();
  if (target == "inp") main.command_line->SetFocus();
  if (target == "fnc") main.command_panel_area->BringToFront();
  if (target == "vsr") main.display_area->BringToFront();
  if (target == "msg" && main.display_mode == DisplayMode::kTextPage) main.text_page->SetFocus();
}

}  // namespace

void RegisterSceneCommands(CommandTable& table) {
  table.Add({"tela", "tela=", "telpos", "telpos=", "telloc", "telloc="}, ScenePicture);
  table.Add({"hud="}, HeadsUp);
  table.Add({"painel", "painel=", "loadpainel", "loadpainel=", "loadpan", "loadpan="}, Backdrop);
  table.Add({"barratop"}, TopStrip);
  table.Add({"borda=", "border="}, Border);
  table.Add({"legenda=", "subtitle="}, Caption);
  table.Add({"shape", "shape="}, Shape);
  table.Add({"refresh"}, Refresh);
  table.Add({"savebuf", "putbuf"}, SaveScene);
  table.Add({"visible", "visible=", "areas="}, Visible);
  table.Add({"setfoco="}, Focus);
}

}  // namespace velora
