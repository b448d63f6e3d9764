/*
 * Builds, lays out and resets the game window's controls, backing bitmaps and drawing surfaces.
 * The constructor creates the controls in fixed places and registers the surfaces;
 * LayOutForGameStart then sizes, colours and fills them from the configuration, and
 * ResetAtScriptStart clears per-script state before each script. During a run, drawing goes to the
 * scene, panel and text box backings, and PresentRun adds the HUD and presents them through the
 * current page and the presenter. Event handlers installed on the controls capture this and call
 * back into the screen, the keyboard and the player.
 */
#include "view/screen.h"

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "script/interpreter.h"
#include "view/text_markers.h"

namespace velora {

// A surface in the background colour already stays shared with the image
// that shows it, which then need not be painted again.
void ResetSurface(Bitmap& bitmap, int width, int height, Color background) {
  // When the size already matches and every pixel is the background, the bitmap is left alone;
  // otherwise a differently sized one is reallocated without initial contents and the fill then
  // covers every pixel.
  const bool sized = bitmap.Width() == width && bitmap.Height() == height;
  if (sized && bitmap.IsFilledWith(background)) return;
  if (!sized) bitmap.AllocateUninitialized(width, height);
  bitmap.Fill(background);
}

std::string Screen::MarkersReplaced(const std::string& text, bool line_breaks) const {
  // The current display mode takes part, so the result can change after LayOutForGameStart reads
  // the mode.
  return ReplaceMarkers(text, display_mode, line_breaks);
}

Screen& ScreenOf(Interpreter& line) {
  return HostPart<ScreenHost>(line, "a screen").GetScreen();
}

Screen::Screen(const ConfigTable& config, GameFileReader& files, const Services& services,
               GameState& game, ScriptState& script, PlayerHost& player)
    : config(config), files(files), services(services), game(game), script(script), player(player) {
  // Controls must exist before the keyboard attaches and the pointer takes over through the
  // viewer.
  BuildControls();
  keyboard.Attach();
  pointer.SetTakeover(&viewer);
  // The monitor viewer and the scroll viewer use the same look, read from settings each time it is
  // asked for.
  monitor.viewer->look = [this] { return ScrollViewerLook(); };
}

Screen::~Screen() = default;

// The controls in their initial places; the configuration moves most of them.
void Screen::BuildControls() {
  // Closing the window ends play the same way as releasing the exit button.
  window.on_close = [this] { player.RequestEnd(); };
  controls.window_area = Make<Notebook>(&window);
  controls.window_area->SetBounds(0, 0, 900, 420);
  // Page 0, "Default", holds the game controls and is the page ResetAtScriptStart shows.
  Panel* game_page = controls.window_area->AddPage("Default");
  Panel* opening_page = controls.window_area->AddPage("Abertura");
  // The hidden page only holds the staging and HUD picture controls and the map's hidden parts.
  Panel* hidden_page = controls.window_area->AddPage("Imagens");

  controls.backdrop = Make<ImageControl>(game_page);
  controls.backdrop->SetBounds(0, 0, 900, 420);
  controls.backdrop->SetStretch(true);

  controls.opening_picture = Make<ImageControl>(opening_page);
  controls.opening_picture->SetBounds(0, 0, 900, 420);

  controls.display_area = Make<Notebook>(game_page);
  controls.display_area->SetBounds(39, 36, 596, 323);
  // Pages are found later by their names ("1", "3", "Mapa"), so renaming one here breaks those
  // lookups.
  Panel* picture_page = controls.display_area->AddPage("1");
  Panel* text_tab = controls.display_area->AddPage("0");
  for (const char* name : {"2", "Mapa", "3", "Down"}) controls.display_area->AddPage(name);

  controls.scene_panel = Make<Panel>(picture_page);
  controls.scene_panel->SetBounds(0, 0, 596, 271);
  controls.scene = Make<ImageControl>(controls.scene_panel);
  controls.scene->SetBounds(0, 0, 596, 271);
  controls.scene->SetStretch(true);
  controls.caption = Make<Label>(controls.scene_panel);
  controls.caption->SetBounds(70, 224, 113, 27);
  controls.caption_shadow = Make<Label>(controls.scene_panel);
  // The shadow sits 5 to the right of and 10 below the caption, with the same size.
  controls.caption_shadow->SetBounds(75, 234, 113, 27);
  for (Label* label : {controls.caption_shadow, controls.caption}) {
    label->SetTransparent(true);
    label->SetWordWrap(true);
  }
  controls.message_line = Make<Memo>(picture_page);
  controls.message_line->SetBounds(5, 276, 586, 42);
  controls.message_line->SetReadOnly(true);

  // The scroll viewer lies over the scene and the message line.
  scroll_viewer = std::make_unique<ScrollViewer>(kit, kit.pointer, *picture_page);
  scroll_viewer->look = [this] { return ScrollViewerLook(); };
  // The keyboard follows the viewer's scroll offset.
  scroll_viewer->on_scrolled = [this](int offset) { keyboard.FollowScroll(offset); };
  window.on_wheel = [this](int delta) {
    scroll_viewer->Wheel(delta);
    return true;
  };

  controls.text_box = Make<ScrollBox>(controls.display_area->Page("3"));
  controls.text_box->SetBounds(0, 0, 596, 323);
  controls.text_box_image = Make<ImageControl>(controls.text_box);
  controls.text_box->SetContent(controls.text_box_image);
  controls.text_box->on_wheel = [this](int delta) {
    controls.text_box->ScrollTo(controls.text_box->ScrollX(),
                                ClampCoordinate(int64_t{controls.text_box->ScrollY()} - delta));
    return true;
  };

  // The top bar and the text page start at the same corner; the configuration places them later.
  controls.top_bar = Make<Label>(text_tab);
  controls.top_bar->SetBounds(5, 5, 586, 10);
  controls.text_page = Make<Memo>(text_tab);
  controls.text_page->SetBounds(5, 5, 586, 313);
  controls.text_page->SetReadOnly(true);
  controls.text_page->SetPageRows(true);
  controls.text_page->on_mouse_down = [this](const MouseEvent& e) { TextPageDown(e); };
  controls.text_page->on_mouse_up = [this](const MouseEvent& e) { TextPageUp(e); };

  controls.command_panel_area = Make<Notebook>(game_page);
  controls.command_panel_area->SetBounds(675, 45, 210, 266);
  controls.command_panel = Make<ImageControl>(controls.command_panel_area->AddPage("0"));
  controls.command_panel->SetAutoSize(true);

  controls.command_line = Make<EditLine>(game_page);
  controls.command_line->SetBounds(65, 382, 660, 30);
  controls.command_line->SetUpperCase(true);

  controls.answer_box = Make<Memo>(game_page);
  controls.answer_box->SetVisible(false);
  controls.answer_box->SetFont(FontSpec{"Courier New", 14, 0, true});  // 19 pixels high
  controls.answer_box->SetScrollBars(false, false);  // a small box would be mostly scroll bar

  controls.exit_button = Make<ImageControl>(game_page);
  controls.exit_button->SetPosition(760, 365);
  controls.exit_button->SetAutoSize(true);
  controls.exit_button->SetTransparent(true);
  controls.exit_button->on_mouse_down = [this](const MouseEvent&) {
    // Pressing shows the "D-" picture and its click, releasing the "U-" picture and its click,
    // then pauses before asking the player to end.
    LoadExitButton("D-");
    PlayClickSound("clk0a.wav");
  };
  controls.exit_button->on_mouse_up = [this](const MouseEvent&) {
    LoadExitButton("U-");
    PlayClickSound("clk0b.wav");
    services.clock.Sleep(200);
    player.RequestEnd();
  };
  controls.exit_caption = Make<Label>(game_page);
  controls.exit_caption->SetPosition(805, 368);
  controls.exit_caption->SetTransparent(true);
  controls.exit_caption->SetText("Encerrar");

  // The surfaces take pointers to controls made above, so this must follow their creation.
  RegisterSurfaces();

  controls.staging = Make<ImageControl>(hidden_page);
  controls.hud_image = Make<ImageControl>(hidden_page);
  map.Build(*controls.display_area->Page("Mapa"), *hidden_page);
}

// The scene, the panel and the text box page are drawn on backing bitmaps
// and presented; the backdrop and the opening picture show the pointing
// hand off their areas and drag the window.
void Screen::RegisterSurfaces() {
  // "tel" is the name ScenePage uses to find the scene surface.
  kit.AddSurface({.name = "tel",
                  .image = controls.scene,
                  .canvas = &backings.scene,
                  .group = AreaGroup::Scene,
                  .scene_rules = true,
                  .names_buttons = true,
                  .breaks_lines = true,
                  .shows_panorama = true});
  kit.AddSurface({.name = "fnc",
                  .image = controls.command_panel,
                  .canvas = &backings.panel,
                  .group = AreaGroup::Panel});
  kit.AddSurface({.name = "pan",
                  .image = controls.backdrop,
                  .canvas = &controls.backdrop->Picture(),
                  .group = AreaGroup::Backdrop,
                  .idle_cursor = 4,
                  .drags_window = true});
  // The text box and opening surfaces have no name, unlike "tel", "fnc" and "pan".
  kit.AddSurface({.image = controls.text_box_image,
                  .canvas = &backings.text_box,
                  .group = AreaGroup::TextBox,
                  .names_buttons = true,
                  .breaks_lines = true,
                  .grows = true,
                  .shows_panorama = true});
  kit.AddSurface({.image = controls.opening_picture,
                  .canvas = &controls.opening_picture->Picture(),
                  .group = AreaGroup::Backdrop,
                  .idle_cursor = 4,
                  .drags_window = true,
                  .holds_cursor = true});
}

void Screen::LoadExitButton(const std::string& prefix) {
  // Example: prefix "D-" with the configured picture name gives the pressed picture's name.
  LoadPicture(prefix + settings.exit_button_picture, *controls.exit_button);
}

void Screen::DrawAreaPicture(const std::string& name, Bitmap& onto, Rect place) {
  // The staging control is reused as the load target, so its picture is replaced on each call.
  LoadPicture(name, *controls.staging);
  onto.StretchDrawKeyed(controls.staging->Picture(), place);
}

void Screen::PlayClickSound(const std::string& name) {
  // Sounds whose names leave the game folder are not played.
  if (StaysInsideFolder(name)) services.audio.PlaySound(game.game_folder + name);
}

void Screen::SizeWindowArea() {
  const int width = config.Int(kWindowAreaWidth), height = config.Int(kWindowAreaHeight);
  controls.window_area->SetSize(width, height);
  // The window's client area, backdrop and opening picture all take the configured window area
  // size.
  window.SetClientSize(width, height);
  controls.backdrop->SetSize(width, height);
  controls.opening_picture->SetSize(width, height);
}

void Screen::LayOutForGameStart() {
  const ConfigTable& c = config;
  // Window area and opening picture.
  SizeWindowArea();
  LoadPicture(c.Line(kOpeningPicture), *controls.opening_picture);

  // Backdrop.
  if (!c.Line(kBackdropPicture).empty()) {
    controls.backdrop->ClearPicture();
    LoadPicture(c.Line(kBackdropPicture), *controls.backdrop);
    ApplyWindowShape();
  }

  // Text style and colours.
  settings.text_style.Reload(c);
  // Link and hover colours are set after Reload, so these configured lines take effect.
  settings.text_style.link = c.Line(kLinkColour);
  settings.text_style.hover = c.Line(kHoverColour);
  keyboard.command_script = c.Line(kCommandScript);
  const Color background = HexToColor(settings.text_style.background);
  const Color text_color = HexToColor(settings.text_style.text);
  const FontSpec style_font = MakeFont(settings.text_style.face, settings.text_style.size,
                                       text_color, settings.text_style.flags);

  // Display area.
  controls.display_area->SetBounds(c.Int(kDisplayAreaLeft), c.Int(kDisplayAreaTop),
                                   c.Int(kDisplayAreaWidth), c.Int(kDisplayAreaHeight));
  controls.display_area->SetColor(background);
  // A line that names no mode leaves the one the window started with.
  display_mode = ParseDisplayMode(c.Line(kDisplayMode)).value_or(display_mode);

  // Text page.
  pages.text.LayOut();

  // Picture page: message line, picture panel, scene and its backing bitmap.
  pages.scene.LayOutMessageLine(style_font);
  controls.scene_panel->SetSize(c.Int(kScenePanelWidth), c.Int(kScenePanelHeight));
  controls.scene_panel->SetColor(background);
  // The scene takes the panel's size after the panel is resized.
  controls.scene->SetSize(controls.scene_panel->Width(), controls.scene_panel->Height());
  // The shown picture is reset and repainted before the backing is reset to the same size.
  ResetSurface(controls.scene->Picture(), controls.scene->Width(), controls.scene->Height(),
               background);
  presenter.Repaint(surfaces.Of(*controls.scene));
  controls.scene->SetFont(style_font);
  ResetSurface(backings.scene, controls.scene->Width(), controls.scene->Height(), background);

  // Text box page, its bar in the background colour too.
  controls.text_box->SetSize(c.Int(kTextBoxWidth), c.Int(kTextBoxHeight));
  controls.text_box->SetColor(background);
  controls.text_box->SetDownBarColor(background);
  // Example: a 596 by 323 text box gives a 575 by 313 backing.
  ResetSurface(backings.text_box, c.Int(kTextBoxWidth) - 21, c.Int(kTextBoxHeight) - 10,
               background);

  // The monitor mode shows the scene's size.
  page().LayOutAtGameStart();

  // The map page's scroll bars take the background colour.
  map.box->SetColor(background);

  // Command line.
  LayOutCommandLine(*this, MakeFont(c.Line(kCommandLineFontFace), c.Int(kCommandLineFontSize),
                                    c.Colour(kCommandLineTextColour),
                                    ParseStyleString(c.Line(kCommandLineStyle))));
  controls.command_line->SetVisible(c.IsOn(kCommandLineShown));

  // Command panel and its backing bitmap.
  LayOutCommandPanel(*this, background, style_font);

  // Exit button and its caption.
  controls.exit_button->SetPosition(c.Int(kExitButtonLeft), c.Int(kExitButtonTop));
  settings.exit_button_picture = c.Line(kExitButtonPicture);
  LoadExitButton("U-");
  // LoadExitButton runs first, so the caption is placed from the loaded button's width: 2 pixels
  // right of it and 3 below its top.
  controls.exit_caption->SetPosition(
      controls.exit_button->Left() + controls.exit_button->Width() + 2,
      controls.exit_button->Top() + 3);
  controls.exit_caption->SetFont(MakeFont(c.Line(kExitCaptionFontFace), c.Int(kExitCaptionFontSize),
                                          c.Colour(kExitCaptionTextColour), {}));
  controls.exit_caption->SetText(c.Line(kExitCaptionText));
  // Fitting runs after the font and text are set, so the caption's size matches them.
  controls.exit_caption->FitText();
  controls.exit_caption->BringToFront();
}

ViewerLook Screen::ScrollViewerLook() const {
  // Monitor mode is read on each call, so a mode change alters the viewer's look.
  const bool monitor = display_mode == DisplayMode::kMonitor;
  return {.scale = settings.monitor_scale,
          .hover = HexToColor(settings.text_style.hover),
          .underline_offset = settings.text_box.link_underline_offset,
          .underline_size = settings.text_box.link_underline_size,
          .monitor = monitor};
}

void Screen::GrowTextBoxCanvas(int64_t height) {
  Bitmap& canvas = backings.text_box;
  const int old_height = canvas.Height();
  // The canvas only grows; a height equal to or below the current one changes nothing.
  if (height <= old_height) return;
  // The new height is limited by ClampPictureSize for the canvas width.
  canvas.SetSize(canvas.Width(), ClampPictureSize(canvas.Width(), height).height);
  // Only the new strip below the old height is filled; example: growing from 313 to 500 fills rows
  // 313 to 499 with the background.
  canvas.FillRect({0, old_height, canvas.Width(), canvas.Height() - old_height},
                  HexToColor(settings.text_style.background));
}

void Screen::ResetAtScriptStart() {
  // Rain, the answer box, both viewers and the text box settings go back to their start state.
  rain.Stop();
  keyboard.DetachAnswerBox();
  scroll_viewer->Reset();
  monitor.Reset();
  viewer.Stop();
  settings.text_box = {};
  // Shows the "Default" game page.
  controls.window_area->ShowPage(0);
  pointer.state.areas.ResetGroups();
  controls.scene->SetCursorCode(0);
  pointer.state.scene_click_request.clear();
  pointer.state.dragging = false;
  settings.text_style.Reload(config);
  // Captions go below the window until a script places them.
  for (Label* label : {controls.caption, controls.caption_shadow}) {
    label->SetText("");
    // Moving to y 1000 keeps each caption's x, so a script that only sets y brings it back in
    // place.
    label->SetPosition(label->Left(), 1000);
  }
  page().ResetAtScriptStart();
}

void Screen::PresentRun() {
  // The HUD is drawn keyed onto the scene backing before the page presents it, so it appears in
  // the shown picture.
  if (settings.hud_on)
    backings.scene.DrawKeyed(controls.hud_image->Picture(), {settings.hud_x, settings.hud_y});
  page().Present();
  // The command panel is presented only while its area is visible.
  if (controls.command_panel_area->Visible())
    presenter.Present(surfaces.Of(*controls.command_panel));
}

void Screen::FocusCommandLine() {
  // Focus moves only when the page uses a command line and that line is visible.
  if (page().HasCommandLine() && controls.command_line->Visible())
    controls.command_line->SetFocus();
}

}  // namespace velora
