#include "view/screen.h"

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "script/interpreter.h"
#include "view/text_markers.h"

namespace velora {

// A fresh 24-bit surface of the control's size in the background colour.
void ResetSurface(Bitmap& bitmap, int width, int height, Color background) {
  if (bitmap.Width() != width || bitmap.Height() != height)
    bitmap.AllocateUninitialized(width, height);
  bitmap.Fill(background);
}

std::string Screen::MarkersReplaced(const std::string& text, bool line_breaks) const {
  return ReplaceMarkers(text, display_mode, line_breaks);
}

Screen& ScreenOf(Interpreter& line) {
  return HostPart<ScreenHost>(line, "a screen").GetScreen();
}

Screen::Screen(const ConfigTable& config, GameFileReader& files, const Services& services,
               GameState& game, ScriptState& script, PlayerHost& player)
    : config(config), files(files), services(services), game(game), script(script), player(player) {
  BuildControls();
  keyboard.Attach();
}

Screen::~Screen() = default;

// The controls in their initial places; the configuration moves most of them.
void Screen::BuildControls() {
  window.on_close = [this] { player.RequestEnd(); };
  window_area = Make<Notebook>(&window);
  window_area->SetBounds(0, 0, 900, 420);
  Panel* game_page = window_area->AddPage("Default");
  Panel* opening_page = window_area->AddPage("Abertura");
  Panel* hidden_page = window_area->AddPage("Imagens");

  backdrop = Make<ImageControl>(game_page);
  backdrop->SetBounds(0, 0, 900, 420);
  backdrop->SetStretch(true);

  opening_picture = Make<ImageControl>(opening_page);
  opening_picture->SetBounds(0, 0, 900, 420);

  display_area = Make<Notebook>(game_page);
  display_area->SetBounds(39, 36, 596, 323);
  Panel* picture_page = display_area->AddPage("1");
  Panel* text_tab = display_area->AddPage("0");
  for (const char* name : {"2", "Mapa", "3", "Down"}) display_area->AddPage(name);

  scene_panel = Make<Panel>(picture_page);
  scene_panel->SetBounds(0, 0, 596, 271);
  scene = Make<ImageControl>(scene_panel);
  scene->SetBounds(0, 0, 596, 271);
  scene->SetStretch(true);
  caption = Make<Label>(scene_panel);
  caption->SetBounds(70, 224, 113, 27);
  caption_shadow = Make<Label>(scene_panel);
  caption_shadow->SetBounds(75, 234, 113, 27);
  for (Label* label : {caption_shadow, caption}) {
    label->SetTransparent(true);
    label->SetWordWrap(true);
  }
  message_line = Make<Memo>(picture_page);
  message_line->SetBounds(5, 276, 586, 42);
  message_line->SetReadOnly(true);

  top_bar = Make<Label>(text_tab);
  top_bar->SetBounds(5, 5, 586, 10);
  text_page = Make<Memo>(text_tab);
  text_page->SetBounds(5, 5, 586, 313);
  text_page->SetReadOnly(true);
  text_page->SetPageRows(true);
  text_page->on_mouse_down = [this](const MouseEvent& e) { TextPageDown(e); };
  text_page->on_mouse_up = [this](const MouseEvent& e) { TextPageUp(e); };

  command_panel_area = Make<Notebook>(game_page);
  command_panel_area->SetBounds(675, 45, 210, 266);
  command_panel = Make<ImageControl>(command_panel_area->AddPage("0"));
  command_panel->SetAutoSize(true);

  command_line = Make<EditLine>(game_page);
  command_line->SetBounds(65, 382, 660, 30);
  command_line->SetUpperCase(true);

  answer_box = Make<Memo>(game_page);
  answer_box->SetVisible(false);
  answer_box->SetFont(FontSpec{"Courier New", 14, 0, true});  // 19 pixels high
  answer_box->SetScrollBars(false, false);  // a small box would be mostly scroll bar

  exit_button = Make<ImageControl>(game_page);
  exit_button->SetPosition(760, 365);
  exit_button->SetAutoSize(true);
  exit_button->SetTransparent(true);
  exit_button->on_mouse_down = [this](const MouseEvent&) {
    LoadExitButton("D-");
    PlayClickSound("clk0a.wav");
  };
  exit_button->on_mouse_up = [this](const MouseEvent&) {
    LoadExitButton("U-");
    PlayClickSound("clk0b.wav");
    services.clock.Sleep(200);
    player.RequestEnd();
  };
  exit_caption = Make<Label>(game_page);
  exit_caption->SetPosition(805, 368);
  exit_caption->SetTransparent(true);
  exit_caption->SetText("Encerrar");

  RegisterSurfaces();

  staging = Make<ImageControl>(hidden_page);
  hud_image = Make<ImageControl>(hidden_page);
  map.Build(*display_area->Page("Mapa"), *hidden_page);
}

// The scene and the panel are drawn on backing bitmaps and presented; the
// backdrop and the opening picture show the pointing hand off their areas
// and drag the window.
void Screen::RegisterSurfaces() {
  kit.AddSurface({.name = "tel",
                  .image = scene,
                  .canvas = &scene_backing,
                  .group = AreaGroup::Scene,
                  .scene_rules = true});
  kit.AddSurface(
      {.name = "fnc", .image = command_panel, .canvas = &panel_backing, .group = AreaGroup::Panel});
  kit.AddSurface({.name = "pan",
                  .image = backdrop,
                  .canvas = &backdrop->Picture(),
                  .group = AreaGroup::Backdrop,
                  .idle_cursor = 4,
                  .drags_window = true});
  kit.AddSurface({.image = opening_picture,
                  .canvas = &opening_picture->Picture(),
                  .group = AreaGroup::Backdrop,
                  .idle_cursor = 4,
                  .drags_window = true,
                  .holds_cursor = true});
}

void Screen::LoadExitButton(const std::string& prefix) {
  LoadPicture(prefix + exit_button_picture, *exit_button);
}

void Screen::DrawAreaPicture(const std::string& name, Bitmap& onto, Rect place) {
  LoadPicture(name, *staging);
  onto.StretchDrawKeyed(staging->Picture(), place);
}

void Screen::PlayClickSound(const std::string& name) {
  if (StaysInsideFolder(name)) services.audio.PlaySound(game.game_folder + name);
}

void Screen::SizeWindowArea() {
  const int width = config.Int(kWindowAreaWidth), height = config.Int(kWindowAreaHeight);
  window_area->SetSize(width, height);
  window.SetClientSize(width, height);
  backdrop->SetSize(width, height);
  opening_picture->SetSize(width, height);
}

void Screen::LayOutForGameStart() {
  const ConfigTable& c = config;
  // Window area and opening picture.
  SizeWindowArea();
  LoadPicture(c.Line(kOpeningPicture), *opening_picture);

  // Backdrop.
  if (!c.Line(kBackdropPicture).empty()) {
    backdrop->ClearPicture();
    LoadPicture(c.Line(kBackdropPicture), *backdrop);
    ApplyWindowShape();
  }

  // Text style and colours.
  text_style.Reload(c);
  text_style.link = c.Line(kLinkColour);
  text_style.hover = c.Line(kHoverColour);
  keyboard.command_script = c.Line(kCommandScript);
  const Color background = HexToColor(text_style.background);
  const Color text_color = HexToColor(text_style.text);
  const FontSpec style_font =
      MakeFont(text_style.face, text_style.size, text_color, text_style.flags);

  // Display area.
  display_area->SetBounds(c.Int(kDisplayAreaLeft), c.Int(kDisplayAreaTop), c.Int(kDisplayAreaWidth),
                          c.Int(kDisplayAreaHeight));
  display_area->SetColor(background);
  // A line that names no mode leaves the one the window started with.
  display_mode = ParseDisplayMode(c.Line(kDisplayMode)).value_or(display_mode);

  // Text page.
  pages.text.LayOut();

  // Picture page: message line, picture panel, scene and its backing bitmap.
  pages.scene.LayOutMessageLine(style_font);
  scene_panel->SetSize(c.Int(kScenePanelWidth), c.Int(kScenePanelHeight));
  scene_panel->SetColor(background);
  scene->SetSize(scene_panel->Width(), scene_panel->Height());
  ResetSurface(scene->Picture(), scene->Width(), scene->Height(), background);
  presenter.Repaint(surfaces.Of(*scene));
  scene->SetFont(style_font);
  ResetSurface(scene_backing, scene->Width(), scene->Height(), background);

  // The monitor mode shows the scene's size.
  page().LayOutAtGameStart();

  // The map page's scroll bars take the background colour.
  map.box->SetColor(background);

  // Command line.
  LayOutCommandLine(*this, MakeFont(c.Line(kCommandLineFontFace), c.Int(kCommandLineFontSize),
                                    c.Colour(kCommandLineTextColour),
                                    ParseStyleString(c.Line(kCommandLineStyle))));
  command_line->SetVisible(c.IsOn(kCommandLineShown));

  // Command panel and its backing bitmap.
  LayOutCommandPanel(*this, background, style_font);

  // Exit button and its caption.
  exit_button->SetPosition(c.Int(kExitButtonLeft), c.Int(kExitButtonTop));
  exit_button_picture = c.Line(kExitButtonPicture);
  LoadExitButton("U-");
  exit_caption->SetPosition(exit_button->Left() + exit_button->Width() + 2, exit_button->Top() + 3);
  exit_caption->SetFont(MakeFont(c.Line(kExitCaptionFontFace), c.Int(kExitCaptionFontSize),
                                 c.Colour(kExitCaptionTextColour), {}));
  exit_caption->SetText(c.Line(kExitCaptionText));
  exit_caption->FitText();
  exit_caption->BringToFront();
}

}  // namespace velora
