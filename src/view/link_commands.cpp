/*
 * Builds clickable links on drawing surfaces, switches link areas on and off by group, and sets
 * the scene pen. AddSurfaceLink is the shared path for the panel and backdrop commands: it draws
 * either a picture or a text onto the target's canvas, tells the presenter the surface was drawn,
 * and adds an Area to the surface's group in the pointer's area table. Scene links go to the
 * current page, which places them itself. SwitchLinks flips the active flag of every area index in
 * a group's range, or across all groups from the scene's to the text box's when no name is given.
 */
#include "view/link_commands.h"

#include "script/command_table.h"
#include "script/game_file_reader.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"

namespace velora {
void AddSurfaceLink(Interpreter& line, const Surface& target) {
  Screen& screen = ScreenOf(line);
  // The values are resolved first because every field below reads line.args directly rather than
  // through Value.
  line.ResolveValues(1);
  const std::string& source = line.args[1];
  Area area;
  area.text = source;
  area.request = line.host.ResolveAlias(line.args[2]);
  // An empty position or size reads as 0; a zero width or height is filled in from the picture
  // below, and for a text both are replaced by the drawn text's extent.
  area.x = ReadIntOr(OrDefault(line.args[3], "0"), 0);
  area.y = ReadIntOr(OrDefault(line.args[4], "0"), 0);
  area.width = ReadIntOr(OrDefault(line.args[5], "0"), 0);
  area.height = ReadIntOr(OrDefault(line.args[6], "0"), 0);
  // With no cursor argument the cursor is 1 when the link has a request and 0 otherwise, so a
  // picture with no request and no cursor argument gets 0.
  area.cursor = ReadIntOr(OrDefault(line.args[7], area.request.empty() ? "0" : "1"), 0);
  area.pressed = line.args[8];
  area.sound = line.args[9];
  Bitmap* canvas = target.canvas;
  // A picture goes through the staging control and is drawn stretched to the area with its key
  // colour left out; e.g. width 0 and height 40 give the picture's own width and a height of 40.
  if (IsPictureName(source)) {
    screen.LoadPicture(source, *screen.controls.staging);
    const Bitmap& picture = screen.controls.staging->Picture();
    if (area.width == 0) area.width = picture.Width();
    if (area.height == 0) area.height = picture.Height();
    canvas->StretchDrawKeyed(picture, {area.x, area.y, area.width, area.height});
  } else if (!source.empty()) {
    const std::string text = screen.MarkersReplaced(source);
    const StyleFlags flags = ParseStyleString(screen.config.Line(kFontStyle));
    // A configured font size that does not read as a number falls back to 8.
    const FontSpec font{screen.config.Line(kFontFace),
                        ReadIntOr(screen.config.Line(kFontSize), 8),
                        screen.config.Colour(kTextColour),
                        flags.bold,
                        flags.italic,
                        flags.underline};
    const Bitmap::Extent extent = Bitmap::TextExtent(text, font);
    area.width = extent.width;
    area.height = extent.height;
    canvas->DrawText(area.x, area.y, text, font);
  }
  // Even an empty source, which draws nothing, still reaches here and adds its area.
  screen.presenter.Drawn(target);
  // The area is stored in the target surface's group, so switching that group's links also
  // switches this one.
  screen.pointer.state.areas.Add(target.group, std::move(area));
}

namespace {

// The text box and monitor pages place their links themselves.
void SceneLink(Interpreter& line) {
  ScreenOf(line).page().AddSceneLink(line);
}

void PanelLink(Interpreter& line) {
  // While the command panel area is hidden, the line adds nothing and draws nothing.
  if (ScreenOf(line).controls.command_panel_area->Visible())
    AddSurfaceLink(line, *ScreenOf(line).surfaces.Named("fnc"));
}

void BackdropLink(Interpreter& line) {
  AddSurfaceLink(line, *ScreenOf(line).surfaces.Named("pan"));
}

// The group a links switch names: one that scripts clear by name, "md4" for
// the scene's, "jn1" to "jn3" for the floating windows'.
bool LinkGroupByName(const std::string& name, AreaGroup& group) {
  // These names are checked before the table's own names, so they take precedence over any group
  // the table gives the same name.
  static const std::pair<const char*, AreaGroup> kOtherNames[] = {{"md4", AreaGroup::Scene},
                                                                  {"jn1", AreaGroup::Window1},
                                                                  {"jn2", AreaGroup::Window2},
                                                                  {"jn3", AreaGroup::Window3}};
  for (const auto& [other, other_group] : kOtherNames) {
    if (name == other) {
      group = other_group;
      return true;
    }
  }
  return AreaTable::GroupByName(name, group);
}

template <bool kOn>
void SwitchLinks(Interpreter& line) {
  const std::string name = line.Value(1);
  // The name is noted even when it matches no group.
  line.Note(name);
  // No name: every group from the scene's to the text box's.
  int first = AreaTable::First(AreaGroup::Scene), end = AreaTable::End(AreaGroup::TextBox);
  AreaGroup group;
  if (!name.empty()) {
    // An unknown group name leaves every area as it was.
    if (!LinkGroupByName(name, group)) return;
    first = AreaTable::First(group);
    end = AreaTable::End(group);
  }
  for (int i = first; i < end; ++i) ScreenOf(line).pointer.state.areas[i].active = kOn;
}

// ---- the scene pen

void ScenePenBrush(Interpreter& line) {
  // Only the scene backing's brush is set; nothing is redrawn here.
  ScreenOf(line).backings.scene.brush = HexToColor(line.Value(1));
}

void ScenePenColour(Interpreter& line) {
  // The font is copied, one field changed and set back, so the scene keeps its other font
  // settings; the next two commands work the same way.
  FontSpec font = ScreenOf(line).controls.scene->Font();
  font.color = HexToColor(line.Value(1));
  ScreenOf(line).controls.scene->SetFont(font);
}

void ScenePenFace(Interpreter& line) {
  FontSpec font = ScreenOf(line).controls.scene->Font();
  font.face = line.Value(1);
  ScreenOf(line).controls.scene->SetFont(font);
}

void ScenePenSize(Interpreter& line) {
  FontSpec font = ScreenOf(line).controls.scene->Font();
  font.size = StrToInt(line.Value(1));
  ScreenOf(line).controls.scene->SetFont(font);
}

}  // namespace

void RegisterLinkCommands(CommandTable& table) {
  table.Add({"linksoff"}, SwitchLinks<false>);
  table.Add({"linkson"}, SwitchLinks<true>);
  table.Add({"linktel=", "lnktel=", "lnkscr="}, SceneLink);
  table.Add({"linkfunc=", "lnkfnc="}, PanelLink);
  table.Add({"linkpainel=", "lnkpan=", "linkpan="}, BackdropLink);
  // Each spelling group gets the same argument kinds: 1 and 8 are pictures, 2 a request, 9 a
  // sound; the place, size and cursor arguments are left unnamed.
  for (const auto words :
       {std::initializer_list<std::string_view>{"linktel=", "lnktel=", "lnkscr="},
        {"linkfunc=", "lnkfnc="},
        {"linkpainel=", "lnkpan=", "linkpan="}}) {
    table.Name(words, 1, ArgumentKind::kPicture);
    table.Name(words, 2, ArgumentKind::kRequest);
    table.Name(words, 8, ArgumentKind::kPicture);
    table.Name(words, 9, ArgumentKind::kSound);
  }
  table.Add({"telacorfnd="}, ScenePenBrush);
  table.Add({"telacortxt="}, ScenePenColour);
  table.Add({"telafntnome="}, ScenePenFace);
  table.Add({"telafntalt="}, ScenePenSize);
}

}  // namespace velora
