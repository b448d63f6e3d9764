/*
 * Checks the text helpers that turn script arguments into drawing settings, and the table of
 * clickable areas. Colour strings are read as hex with their byte pairs reversed, style strings by
 * letter position, and marker bytes are rewritten per display mode. The area table is checked as
 * fixed slices per group that fill round robin, with ResetGroups, ClearGroup and ClearScriptGroups
 * each emptying a different set of groups.
 */
#include "view/text_style.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "view/areas.h"
#include "view/text_markers.h"

namespace velora {
namespace {

TEST(Colours, PairsAreReorderedAndReadAsHex) {
  // Pairs are read left to right and placed from the low byte up, so FF, 80 and 00 become bytes 0,
  // 1 and 2, giving 0x0080FF.
  EXPECT_EQ(HexToColor("FF8000"), 0x0080FFu);  // orange
  EXPECT_EQ(HexToColor("000080"), 0x800000u);
  EXPECT_EQ(HexToColor("FF"), 0xFFu);  // short strings take what is there
  // Pairs 12 and 34 and a lone 5 become bytes 0, 1 and 2, so the 5 lands in the top byte as 0x05.
  EXPECT_EQ(HexToColor("12345"), 0x053412u);
  // Empty and non-hex input both throw PlatformError rather than yielding zero.
  EXPECT_THROW(HexToColor(""), PlatformError);
  EXPECT_THROW(HexToColor("GGHHII"), PlatformError);
}

TEST(Styles, LettersByPosition) {
  const struct {
    const char* style;
    bool bold, italic, underline;
  } cases[] = {{"B", true, false, false},    {"bIu", false, true, false},
               {"BIU", true, true, true},    {"", false, false, false},
               {"biu", false, false, false}, {"IBU", false, false, true}};
  for (const auto& c : cases) {
    const StyleFlags f = ParseStyleString(c.style);
    EXPECT_EQ(f.bold, c.bold) << c.style;
    EXPECT_EQ(f.italic, c.italic) << c.style;
    EXPECT_EQ(f.underline, c.underline) << c.style;
  }
  FontSpec font;
  font.italic = font.underline = true;
  // The first call leaves italic cleared even though the font had it set; the second call keeps
  // bold and adds italic.
  AddStyleFlags(font, {true, false, false});  // bold alone first
  EXPECT_TRUE(font.bold);
  EXPECT_FALSE(font.italic);
  AddStyleFlags(font, {false, true, false});  // then added to
  EXPECT_TRUE(font.bold && font.italic);
}

TEST(Markers, ByDisplayMode) {
  // The literal is split after the \xA7 escape because a hex escape would otherwise absorb the
  // following b as another hex digit.
  const std::string text =
      "a\xA7"
      "b~c^d";
  // Text page and scene turn the marker byte into CRLF, ~ into a space and ^ into a comma.
  EXPECT_EQ(ReplaceMarkers(text, DisplayMode::kTextPage), "a\r\nb c,d");
  EXPECT_EQ(ReplaceMarkers(text, DisplayMode::kScene), "a\r\nb c,d");
  EXPECT_EQ(ReplaceMarkers(text, DisplayMode::kHtml), "a<br>b&nbsp;c,d");
  // Text box and monitor keep the marker byte but still replace ~ and ^.
  EXPECT_EQ(ReplaceMarkers(text, DisplayMode::kTextBox),
            "a\xA7"
            "b c,d");
  EXPECT_EQ(ReplaceMarkers(text, DisplayMode::kMonitor),
            "a\xA7"
            "b c,d");
  // With line_breaks false, even scene mode leaves the marker byte in place.
  EXPECT_EQ(ReplaceMarkers(text, DisplayMode::kScene, /*line_breaks=*/false),
            "a\xA7"
            "b c,d");
}

TEST(DisplayModes, OneCharacterNames) {
  for (DisplayMode mode : {DisplayMode::kTextPage, DisplayMode::kScene, DisplayMode::kHtml,
                           DisplayMode::kTextBox, DisplayMode::kMonitor})
    EXPECT_EQ(ParseDisplayMode(DisplayModeText(mode)), mode) << DisplayModeText(mode);
  EXPECT_EQ(DisplayModeText(DisplayMode::kTextPage), "0");
  EXPECT_EQ(DisplayModeText(DisplayMode::kMonitor), "4");
  // Only a single digit from 0 to 4 parses; a second character, a trailing space or a large number
  // yields nullopt.
  for (const char* other : {"", "5", "/", "00", "1 ", "a", "2147483647"})
    EXPECT_EQ(ParseDisplayMode(other), std::nullopt) << other;
}

TEST(Areas, GroupsFillRoundRobin) {
  AreaTable table;
  // The Scene group has 20 slots, 0 to 19, so the 21st Add wraps to slot 0 and leaves the counter
  // at 1.
  for (int i = 0; i < 21; ++i) {
    Area a;
    a.request = "r" + std::to_string(i);
    table.Add(AreaGroup::Scene, a);
  }
  EXPECT_EQ(table[0].request, "r20");  // the 21st overwrote the first
  EXPECT_EQ(table[19].request, "r19");
  EXPECT_EQ(table.Counter(AreaGroup::Scene), 1);
  table.Add(AreaGroup::Backdrop, Area{});
  table.Add(AreaGroup::TextBox, Area{});
  // ResetGroups deactivates Scene and TextBox areas, but for Backdrop it only rewinds the counter
  // to 40 and leaves area 40 active.
  table.ResetGroups();
  EXPECT_FALSE(table[0].active);
  EXPECT_FALSE(table[60].active);
  EXPECT_TRUE(table[40].active);  // the backdrop keeps its areas
  EXPECT_EQ(table.Counter(AreaGroup::Backdrop), 40);
  table.ClearGroup(AreaGroup::Backdrop);
  EXPECT_FALSE(table[40].active);
  AreaGroup g;
  EXPECT_TRUE(AreaTable::GroupByName("md3", g));
  EXPECT_EQ(g, AreaGroup::TextBox);
  EXPECT_FALSE(AreaTable::GroupByName("xyz", g));
}

// Every group once: its first record, and whether a reset and a clear of all
// the script's groups touch it.
TEST(Areas, EachGroupAsResetAndClearAllLeaveIt) {
  struct Case {
    AreaGroup group;
    int first;
    bool emptied_by_reset, emptied_by_clear_all;
  };
  // First slots step by 20 except for TextBox, which spans 60 to 99. Window groups survive both
  // the reset and the clear; the backdrop survives only the reset.
  const Case cases[] = {
      {AreaGroup::Scene, 0, true, true},       {AreaGroup::Panel, 20, true, true},
      {AreaGroup::Backdrop, 40, false, true},  {AreaGroup::TextBox, 60, true, true},
      {AreaGroup::Viewer, 100, true, true},    {AreaGroup::Window1, 120, false, false},
      {AreaGroup::Window2, 140, false, false}, {AreaGroup::Window3, 160, false, false},
  };
  for (const Case& c : cases) {
    AreaTable table;
    EXPECT_EQ(table.Counter(c.group), c.first);
    // Add returns the slot it used, which for a fresh table is the group's first slot.
    EXPECT_EQ(table.Add(c.group, Area{}), c.first);
    table.ResetGroups();
    EXPECT_EQ(table[c.first].active, !c.emptied_by_reset) << c.first;
    table.Add(c.group, Area{});
    table.ClearScriptGroups();
    EXPECT_EQ(table[c.first].active, !c.emptied_by_clear_all) << c.first;
  }
}

}  // namespace
}  // namespace velora
