// The scroll viewer's layout ("memo"): where words, links, pictures and the
// answer box land, how its thumb, wheel and drags scroll it; and the text
// box page of display mode "3": its growing canvas, its links and wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

#include "platform/event_player.h"
#include "platform/qt_bridge.h"
#include "platform/system_clock.h"
#include "script/config_table.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"
#include "view/text_box_layout.h"

namespace velora {
namespace {

using testing::LeftAt;

constexpr int kFirstLink = 60;     // the text box group's first area
constexpr int kTextRegister = 19;  // the fixture's last one a "#" reaches
constexpr int kLine = 15;          // the fixture's 10-point text: 10 + 10 div 2
constexpr int kBoxWidth = 310;     // "memo"'s box in most tests; its text is 10 narrower
constexpr int kTextWidth = kBoxWidth - 10;
const Color kBox = HexToColor("000080");  // the fixture's background
constexpr Color kGreen = 0x00FF00;
constexpr Color kRed = 0x0000FF;  // BBGGRR

FontSpec TextFont(int size = 10, bool bold = false) {
  FontSpec font{"Arial", size, HexToColor("FFFFFF")};
  font.bold = bold;
  return font;
}
int Width(const std::string& text, const FontSpec& font = TextFont()) {
  return Bitmap::TextExtent(text, font).width;
}
int Height(const FontSpec& font = TextFont()) {
  return Bitmap::TextExtent("k", font).height;
}

uint8_t Red(Color c) {
  return c & 0xFF;
}
uint8_t Green(Color c) {
  return (c >> 8) & 0xFF;
}

// The smallest rectangle around the pixels of `within` that `inked` picks;
// empty when there are none.
Rect InkBox(const Bitmap& b, Rect within, const std::function<bool(Color)>& inked) {
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  for (int y = within.top; y < within.Bottom(); ++y)
    for (int x = within.left; x < within.Right(); ++x)
      if (b.Contains(x, y) && inked(b.Pixel(x, y))) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
  return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}
bool NotBox(Color c) {
  return c != kBox;
}
// Text row `n` of the content, a line height high.
Rect Row(int n) {
  return {0, n * kLine, kTextWidth, kLine};
}

QWidget* WidgetOf(Control& control) {
  return control.impl().widget;
}

// The window keeps the focus for a control even while it is hidden.
bool HasFocus(Control& control) {
  QWidget* widget = WidgetOf(control);
  QWidget* typed_into = widget->focusProxy() ? widget->focusProxy() : widget;
  return widget->window()->focusWidget() == typed_into;
}

struct Place {
  int x, y;
};

class TextBox : public testing::EngineTest {
 protected:
  TextBox() {
    WriteSolidPng("p40.png", 30, 40, 0x00FF00);
    WriteSolidPng("p50.png", 30, 50, 0x00FF00);
  }
  // Only PNG, GIF and JPEG names load pictures into the text.
  void WriteSolidPng(const std::string& name, int width, int height, uint32_t rgb) {
    testing::PngSpec png{.width = width, .height = height, .color_type = 2};
    for (int i = 0; i < width * height; ++i)
      png.samples.insert(png.samples.end(),
                         {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                          static_cast<uint8_t>(rgb)});
    testing::WritePng(dir / name, png);
  }
  Screen& screen() { return main_window->screen; }
  ScrollViewer& viewer() { return *main_window->screen.scroll_viewer; }
  const Bitmap& Content() { return viewer().content->Picture(); }
  const Area& Link(int n) { return screen().pointer.state.areas[kFirstLink + n]; }
  int ActiveLinks() {
    int active = 0;
    for (int i = kFirstLink; i < AreaTable::End(AreaGroup::TextBox); ++i)
      active += screen().pointer.state.areas[i].active;
    return active;
  }
  // "memo" of `text` held in a register, so that directives keep their
  // commas, at (0, 0); `rest` is the width and what follows it.
  void Memo(const std::string& text, const std::string& rest = std::to_string(kBoxWidth) + ",200",
            const std::string& before = "") {
    main_window->game.registers.SetValue(kTextRegister, text);
    Run(before + "memo #" + std::to_string(kTextRegister) + ",0,0," + rest);
  }
  // Plays `events` on the main window as a person's hand, to their end.
  void Play(const std::string& events) {
    screen().window.Show();  // the player's input goes to shown windows
    bool ended = false;
    EventPlayer::Hooks hooks;
    hooks.main_window = [this] { return &screen().window; };
    hooks.quit = [&] { ended = true; };
    SystemClock clock{testing::GuiPump()};
    EventPlayer player(ParseInputEvents(events + "\nquit"), clock, std::move(hooks));
    player.Start();
    const uint64_t give_up = clock.Now() + 10'000;  // a guard against a player that never ends
    while (!ended && clock.Now() < give_up) clock.WaitForEvents();
    ASSERT_TRUE(ended);
  }
  // A wheel turn of `notches` played over (x, y) of `control`.
  void PlayWheel(Control& control, int x, int y, int notches) {
    const QPoint at = WidgetOf(control)->mapTo(WidgetOf(screen().window), QPoint(x, y));
    Play("wheel " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " " +
         std::to_string(notches));
  }
  void ExpectLinkAt(int n, Place at, const std::string& context) {
    EXPECT_TRUE(Link(n).active) << context;
    EXPECT_EQ(Link(n).x, at.x) << context;
    EXPECT_EQ(Link(n).y, at.y) << context;
  }
};

// ---- layout

TEST_F(TextBox, TokensLandWhereTheLayoutPutsThem) {
  main_window->game.registers.SetValue(12, "XY");
  main_window->game.registers.SetValue(13, "1234.5");
  std::vector<std::string> names(21);
  names[13] = "conta";
  main_window->game.registers.SetNames(names);
  const struct {
    std::string text;
    Place link;  // where the link "@k|r|" of the text lands
  } cases[] = {
      {"um @k|r|", {Width("um "), 0}},
      {"a \xA7 @k|r|", {0, kLine}},
      {"a \xA7\xA7 @k|r|", {0, 2 * kLine}},
      {"\xA7 @k|r|", {0, kLine}},       // a text opening with a break starts with an empty line
      {"#12 @k|r|", {Width("XY"), 0}},  // no space after a register's value
      {"#$,13 @k|r|", {Width("1,234.50 "), 0}},
      {"#$,$conta @k|r|", {Width("1,234.50 "), 0}},  // a name stands for its register
      {"#$conta @k|r|", {Width("1234.5"), 0}},
      {"#$,99 @k|r|", {0, 0}},                 // no such register: nothing
      {"#nada @k|r|", {0, 0}},                 // no register: nothing
      {"um #color,FF0000 @k|r|", {0, kLine}},  // a colour starts a new line
      {"um #style,B @k|r|", {0, kLine}},
      {"um #align,center @k|r|", {0, kLine}},         // the line's centring is not in the area
      {"um #align,middle @k|r|", {Width("um "), 0}},  // an unknown alignment is ignored
      {"#size,20,30 um \xA7 @k|r|", {0, 30}},
      // A word wider than the box is drawn below an empty line, the link
      // that no longer fits below it.
      {std::string(60, 'w') + " @k|r|", {0, 2 * kLine}},
      {"#input,5,,4,3,80,20 @k|r|", {80 + 4 + 2, 3}},
  };
  for (const auto& c : cases) {
    Memo(c.text + " fim");
    ExpectLinkAt(0, c.link, c.text);
    EXPECT_EQ(Link(0).request, "r") << c.text;
    EXPECT_EQ(Link(0).cursor, 1) << c.text;
    EXPECT_FALSE(Link(1).active) << c.text;
    Run("align= left");
  }
  Memo("#style,B @k|r|");
  EXPECT_EQ(Link(0).width, Width("k", TextFont(10, true)));
  Memo("#size,20 @k|r|");
  EXPECT_EQ(Link(0).height, Height(TextFont(20)));
  EXPECT_EQ(Link(0).width, Width("k", TextFont(20)));
}

TEST_F(TextBox, WordsAndLinksArePaintedOnTheirLines) {
  Memo("um @dois|porta| tres \xA7\xA7 quatro");
  EXPECT_EQ(Content().Width(), kTextWidth);
  const Area& link = Link(0);
  EXPECT_EQ(link.text, "dois");
  EXPECT_EQ(link.width, Width("dois"));
  EXPECT_EQ(link.height, Height());
  const Rect first = InkBox(Content(), Row(0), NotBox);
  EXPECT_LE(first.left, 1);
  EXPECT_NEAR(first.Right(), Width("um dois tres"), 3);
  // A link is underlined in the text colour at its bottom.
  const int underline = link.y + link.height - 1;
  EXPECT_EQ(Content().Pixel(link.x + 1, underline), HexToColor("FFFFFF"));
  EXPECT_EQ(Content().Pixel(link.x + link.width + 1, underline), kBox);
  // Two breaks leave one empty line, not the line before drawn twice.
  EXPECT_TRUE(InkBox(Content(), {0, underline + 1, kTextWidth, 2 * kLine - underline - 1}, NotBox)
                  .IsEmpty());
  EXPECT_FALSE(InkBox(Content(), Row(2), NotBox).IsEmpty());
}

TEST_F(TextBox, ColoursAndAlignmentsArePainted) {
  auto reddish = [](Color c) { return Red(c) > 0xA0 && Green(c) < 0x40; };
  auto whitish = [](Color c) { return Red(c) > 0xA0 && Green(c) > 0xA0; };
  Memo("branco #color,FF0000 vermelho");
  EXPECT_FALSE(InkBox(Content(), Row(0), whitish).IsEmpty());
  EXPECT_TRUE(InkBox(Content(), Row(0), reddish).IsEmpty());
  EXPECT_FALSE(InkBox(Content(), Row(1), reddish).IsEmpty());
  EXPECT_TRUE(InkBox(Content(), Row(1), whitish).IsEmpty());

  const struct {
    const char* align;
    int64_t left;  // of the line "fim"
  } aligns[] = {
      {"left", 0},
      {"center", (kTextWidth - Width("fim")) / 2},
      {"right", kTextWidth - Width("fim")},
  };
  for (const auto& a : aligns) {
    Memo(std::string("#align,") + a.align + " fim");
    EXPECT_NEAR(InkBox(Content(), Row(0), NotBox).left, a.left, 2) << a.align;
    EXPECT_EQ(screen().settings.alignment, a.align);  // it stays after the rendering
  }
}

// Margins move the lines, not the link areas, which are placed before the
// line is.
TEST_F(TextBox, MarginsMoveTheLines) {
  Memo("@k|r| fim", std::to_string(kBoxWidth) + ",200,,,,0", "margem 7,0,11\n");
  ExpectLinkAt(0, {0, 11}, "margins");
  const Rect ink = InkBox(Content(), {0, 0, kTextWidth, 40}, NotBox);
  EXPECT_NEAR(ink.left, 7, 1);
  EXPECT_GE(ink.top, 11);
  // The right margin narrows the room: the link no longer fits after the words.
  const std::string words = "aaaa bbbb cccc ";
  const std::string box = std::to_string(Width(words + "k ") + 10 + 2) + ",200";
  Memo(words + "@k|r|", box, "margem 0,3\n");
  ExpectLinkAt(0, {0, kLine}, "right margin");
  Memo(words + "@k|r|", box);
  ExpectLinkAt(0, {Width(words), 0}, "no margin");
}

// "$" lays out the message line's lines, each on a line of its own.
TEST_F(TextBox, ShownTextIsTheMessageLine) {
  Run("texto= velho\nmsg= a\xA7@k|r|\nmemo $,0,0,310,200");
  ExpectLinkAt(0, {0, kLine}, "second line");
  EXPECT_FALSE(InkBox(Content(), Row(0), NotBox).IsEmpty());
  EXPECT_EQ(screen().settings.text_store, screen().controls.message_line->Text());
  Run("texto= um\ntexto dois\ntxt+ tres");
  EXPECT_EQ(screen().settings.text_store, "umdoistres");
}

TEST_F(TextBox, AmountsUseTwoDecimalsAndGroupedThousands) {
  EXPECT_EQ(FormatAmount(1234.5, ","), "1,234.50");
  EXPECT_EQ(FormatAmount(-1234567.891, "."), "-1.234.567.89");
  EXPECT_EQ(FormatAmount(0, ","), "0.00");
}

// A picture beside the text keeps the lines indented while it lasts; a
// reservation that runs out exactly is never released.
TEST_F(TextBox, PictureReservationIsReleasedOnlyBelowZero) {
  const struct {
    const char* picture;
    int indent[4];  // of the links on the four lines
  } cases[] = {
      {"p40.png", {30, 30, 30, 30}},
      {"p50.png", {30, 30, 30, 0}},
  };
  for (const auto& c : cases) {
    Memo(std::string("#fig,") + c.picture +
             ",,,,,,left @a|r| \xA7 @b|r| \xA7 @c|r| \xA7 @d|r| \xA7 fim",
         std::to_string(kBoxWidth) + ",200,20");
    for (int line = 0; line < 4; ++line)
      ExpectLinkAt(line, {c.indent[line], 20 * line},
                   std::string(c.picture) + " line " + std::to_string(line));
  }
}

TEST_F(TextBox, PicturesByAlignment) {
  const struct {
    std::string args;
    Rect picture;
    Place next_link;
  } cases[] = {
      {"", {0, 0, 30, 40}, {30, 40 - kLine}},  // in the line: text by its bottom
      {",,,,,left", {0, 0, 30, 40}, {30, 0}},
      {",,,,,right", {kTextWidth - 30, 0, 30, 40}, {0, 0}},
      {",,,,,center", {(kTextWidth - 30) / 2, 0, 30, 40}, {0, 40}},
      {",,,,,odd", {-1, 0, 30, 40}, {0, 0}},
      {",5,7,10,12", {5, 7, 10, 12}, {0, 0}},
      {",x,y,w,h", {0, 0, kBoxWidth, 200}, {0, 0}},  // no number: 0, or the box's size
  };
  for (const auto& c : cases) {
    Memo("#fig,p40.png,foto" + c.args + " @k|r|");
    const Area& picture = Link(0);
    EXPECT_EQ(picture.text, "p40.png");
    EXPECT_EQ(picture.request, "foto");
    EXPECT_EQ((Rect{picture.x, picture.y, picture.width, picture.height}), c.picture) << c.args;
    ExpectLinkAt(1, c.next_link, c.args);
    EXPECT_EQ(Content().Pixel(c.picture.left + 2, c.picture.top + 2), kGreen) << c.args;
    EXPECT_GE(Content().Height(), c.picture.Bottom()) << c.args;
  }
  // Without a request the picture is drawn but is no link.
  Memo("#fig,p40.png,,,,,,right");
  EXPECT_EQ(ActiveLinks(), 0);
  EXPECT_EQ(Content().Pixel(kTextWidth - 2, 2), kGreen);
}

TEST_F(TextBox, ObjectsShowTheirPictureAsALinkToThemselves) {
  main_window->game.objects = {"lampada", "Lampada", "uma lampada", "sala", "p40.png", "", "", "",
                               "chave",   "Chave",   "uma chave",   "jog",  "p40.png", "", "", ""};
  main_window->game.current_location = "sala";
  const struct {
    const char* args;
    bool found;
  } cases[] = {
      {"lampada,sala", true},     {"lampada,cozinha", false}, {"lampada,xxx", true},
      {"lampada,loc", true},      {"lampada,@pos", true},     {"lampada,", false},
      {"lampada,dnt,sala", true}, {"lampada,dnt,jog", false}, {"chave,jog", true},
      {"lampada,jog", false},
  };
  for (const auto& c : cases) {
    Memo(std::string("#objeto,") + c.args);
    EXPECT_EQ(ActiveLinks(), c.found ? 1 : 0) << c.args;
    if (!c.found) continue;
    EXPECT_EQ(Link(0).text, "p40.png") << c.args;
    EXPECT_EQ(Link(0).request, std::string(c.args).substr(0, std::string(c.args).find(',')));
    EXPECT_EQ(Link(0).width, 30);
  }
  // "dnt" moves the later arguments down by one: here x and y.
  Memo("#objeto,lampada,dnt,sala,9,11");
  EXPECT_EQ(Link(0).x, 9);
  EXPECT_EQ(Link(0).y, 11);
}

TEST_F(TextBox, LinkStylesDecorateTheLine) {
  const Color text = HexToColor("FFFFFF"), link = HexToColor("FFFF00"),
              hover = HexToColor("FF8000");
  const struct {
    const char* style;
    Color underline;
    bool link_coloured;
  } cases[] = {
      {"", text, false}, {"0", kBox, false}, {"3", kBox, false},
      {"4", kBox, true}, {"5", hover, true},
  };
  for (const auto& c : cases) {
    Memo("@ligacao|r| fim", std::to_string(kBoxWidth) + ",200,,,," + c.style);
    const Area& a = Link(0);
    const int underline = a.y + a.height - 1;
    EXPECT_EQ(Content().Pixel(a.x + 1, underline), c.underline) << c.style;
    const bool yellow = !InkBox(Content(), {a.x, a.y, a.width, a.height}, [&](Color p) {
                           return p == link;
                         }).IsEmpty();
    EXPECT_EQ(yellow, c.link_coloured) << c.style;
  }
  // The underline's offset and thickness.
  Memo("@ligacao|r| fim", std::to_string(kBoxWidth) + ",200", "poslink 2\nszelink 3\n");
  const Area& moved = Link(0);
  const int moved_to = moved.y + moved.height + 1;
  for (int dy : {-1, 0, 1}) EXPECT_EQ(Content().Pixel(moved.x + 3, moved_to + dy), text) << dy;
  EXPECT_NE(Content().Pixel(moved.x + 3, moved_to + 3), text);
  // Style "2" underlines a link once the pointer is over it.
  Memo("@ligacao|r| fim", std::to_string(kBoxWidth) + ",200,,,,2");
  const Area& a = Link(0);
  const int underline = a.y + a.height - 1;
  EXPECT_EQ(Content().Pixel(a.x + 1, underline), kBox);
  viewer().content->on_mouse_move(LeftAt(a.x + 2, a.y + 2));
  EXPECT_EQ(Content().Pixel(a.x + 1, underline), text);
}

// ---- the answer box

TEST_F(TextBox, AnswerBoxSitsInTheViewerAndFollowsItsScrolling) {
  // The answer box has the keyboard once the text is laid out.
  bool focused = false;
  services.clock.CallLater(10, [&] { focused = HasFocus(*screen().controls.answer_box); });
  main_window->game.registers.SetValue(kTextRegister,
                                       "#input,5,,4,3,80,20 " + std::string(40, '\xA7') + " fim");
  Run("memo #" + std::to_string(kTextRegister) + ",0,0,110,100\npausa 10");
  EXPECT_TRUE(focused);
  velora::Memo& box = *screen().controls.answer_box;
  EXPECT_EQ(WidgetOf(box)->parentWidget(), WidgetOf(*viewer().box));
  EXPECT_TRUE(box.Visible());
  EXPECT_EQ((Rect{box.Left(), box.Top(), box.Width(), box.Height()}), (Rect{4, 3, 80, 20}));
  EXPECT_EQ(screen().keyboard.answer_register, 5);
  EXPECT_EQ(screen().keyboard.after_answer, "t");
  EXPECT_EQ(screen().keyboard.answer_hint, "*");

  const int step = viewer().scroll.step;
  viewer().Wheel(-120);
  EXPECT_EQ(box.Top(), 3 - step * step);
  viewer().thumb->on_mouse_down(LeftAt(2, 0));
  viewer().thumb->on_mouse_move(LeftAt(2, 4));
  viewer().thumb->on_mouse_up(LeftAt(2, 4));
  EXPECT_EQ(box.Top(), 3 - (step + 4) * step);
  // A drag of the text moves the text alone.
  viewer().content->on_mouse_move(LeftAt(100, 90));
  viewer().content->on_mouse_down(LeftAt(100, 90));
  viewer().content->on_mouse_move(LeftAt(100, 80));
  viewer().content->on_mouse_up(LeftAt(100, 80));
  EXPECT_EQ(viewer().content->Top(), -(step + 4) * step - 10);
  EXPECT_EQ(box.Top(), 3 - (step + 4) * step);

  // The next script's start takes it back to the game page, closed.
  Run("reg= 1,x");
  EXPECT_EQ(WidgetOf(box)->parentWidget(),
            WidgetOf(*screen().controls.window_area->Page("Default")));
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(screen().keyboard.answer_hint, "");
  EXPECT_FALSE(viewer().Visible());
}

// ---- scrolling

TEST_F(TextBox, ThumbHeightStepAndMaximum) {
  const struct {
    int box, content, step, thumb, maximum;
  } cases[] = {
      {100, 300, 5, 60, 40},
      {100, 1000, 12, 25, 75},
      {100, 100, 5, 100, 0},
      {100, 50, 5, 110, -10},
      {20, 32768, 32749, 20, 0},
      {10, 1000, 5, 10, 0},  // lower than the smallest thumb: the thumb is the box
      {0, 1000, 5, 0, 0},
  };
  for (const auto& c : cases) {
    viewer().Place({0, 0, 100, c.box}, 0, 0, 0);
    viewer().Show(Bitmap(90, c.content), 0);
    EXPECT_EQ(viewer().scroll.step, c.step) << c.box << " " << c.content;
    EXPECT_EQ(viewer().thumb->Height(), c.thumb) << c.box << " " << c.content;
    EXPECT_EQ(viewer().scroll.maximum, c.maximum) << c.box << " " << c.content;
  }
}

TEST_F(TextBox, WheelAndThumbScrollByTheStep) {
  // A picture 299 high and lines 1 high make the text 300 high.
  Memo("#fig,p40.png,,0,0,10,299", "110,100,1");
  ASSERT_EQ(Content().Height(), 300);
  ASSERT_EQ(viewer().scroll.step, 5);
  ASSERT_EQ(viewer().thumb->Height(), 60);
  auto expect_at = [&](int position, const char* context) {
    EXPECT_EQ(viewer().scroll.position, position) << context;
    EXPECT_EQ(viewer().thumb->Top(), position) << context;
    EXPECT_EQ(viewer().content->Top(), -5 * position) << context;
    EXPECT_EQ(viewer().scroll.offset, 5 * position) << context;
  };
  viewer().Wheel(-120);
  expect_at(5, "one turn towards the user");
  viewer().Wheel(-360);
  expect_at(10, "one step a turn, whatever its size");
  for (int i = 0; i < 20; ++i) viewer().Wheel(-120);
  expect_at(40, "held at the maximum");
  viewer().Wheel(120);
  expect_at(35, "a turn away");
  for (int i = 0; i < 20; ++i) viewer().Wheel(120);
  expect_at(0, "held at the top");

  // A played turn over the text reaches the window's wheel.
  PlayWheel(*viewer().content, 10, 10, -1);
  expect_at(5, "a played turn");

  viewer().thumb->on_mouse_down(LeftAt(3, 10));
  viewer().thumb->on_mouse_move(LeftAt(3, 22));
  expect_at(17, "the thumb follows the pointer");
  viewer().thumb->on_mouse_move(LeftAt(3, 500));
  expect_at(40, "the thumb held at the maximum");
  viewer().thumb->on_mouse_move(LeftAt(3, -500));
  expect_at(0, "the thumb held at the top");
  viewer().thumb->on_mouse_up(LeftAt(3, -500));
  viewer().thumb->on_mouse_move(LeftAt(3, 30));
  expect_at(0, "released");

  // Dragging the text: the thumb follows at a step's pace.
  viewer().content->on_mouse_move(LeftAt(50, 60));
  viewer().content->on_mouse_down(LeftAt(50, 60));
  viewer().content->on_mouse_move(LeftAt(50, 33));
  EXPECT_EQ(viewer().content->Top(), -27);
  EXPECT_EQ(viewer().thumb->Top(), 5);
  viewer().content->on_mouse_move(LeftAt(50, -1000));
  EXPECT_EQ(viewer().content->Top(), -200);
  viewer().content->on_mouse_up(LeftAt(50, -1000));
  EXPECT_FALSE(screen().pointer.state.dragging);
}

TEST_F(TextBox, ScrollBarModesAndWidth) {
  const struct {
    const char* command;
    bool tall;  // the text taller than its box
    bool shown;
    int width;
  } cases[] = {
      {"scrollbar on", true, true, 10},         {"scrollbar on", false, true, 10},
      {"scrollbar off", true, false, 10},       {"scrollbar auto", true, true, 10},
      {"scrollbar auto", false, false, 10},     {"scrollbar on,16", false, true, 16},
      {"scrollbar other,abc", false, true, 10},  // the mode stays; no number: 10
      {"scrollbar auto,", false, false, 10},     // an empty width keeps it
  };
  for (const auto& c : cases) {
    Memo(c.tall ? std::string(20, '\xA7') : "um", "110,100", std::string(c.command) + "\n");
    EXPECT_EQ(viewer().track->Visible(), c.shown) << c.command << " " << c.tall;
    EXPECT_EQ(viewer().thumb->Visible(), c.shown) << c.command << " " << c.tall;
    EXPECT_EQ(viewer().track->Width(), c.width) << c.command;
    EXPECT_EQ(viewer().track->Left(), 110 - c.width) << c.command;
    EXPECT_EQ(viewer().bar.width, c.width);
  }
}

// ---- clicks

TEST_F(TextBox, ReleaseOverALinkRunsItsRequest) {
  WriteScript("porta", "getxy 3,4\ninc 1");
  WriteScript("ajuda", "inc 2");
  WriteSolidPng("preso.png", 30, 40, 0xFF0000);
  testing::WriteWave(dir / "clique.wav", 100);
  auto click = [&](int x, int y) {
    viewer().content->on_mouse_move(LeftAt(x, y));
    viewer().content->on_mouse_down(LeftAt(x, y));
    viewer().content->on_mouse_up(LeftAt(x, y));
  };
  Memo("@porta|porta| @ajuda|ajuda&Prm=http://exemplo|");
  const Area door = Link(0), help = Link(1);
  click(door.x + 3, door.y + 5);
  EXPECT_EQ(R(1), "1");
  EXPECT_EQ(R(3), "3");
  EXPECT_EQ(R(4), "5");
  Memo("@porta|porta| @ajuda|ajuda&Prm=http://exemplo|");
  click(help.x + 1, help.y + 1);
  EXPECT_EQ(R(2), "");                      // an address is opened, not run
  click(door.x + door.width + 50, door.y);  // off the links: nothing
  EXPECT_EQ(R(1), "1");

  // A picture link: its sound and pressed picture while held, its own back
  // on release.
  Memo("#fig,p40.png,porta,,,,,left,preso.png,clique.wav");
  const Area picture = Link(0);
  viewer().content->on_mouse_move(LeftAt(picture.x + 1, picture.y + 1));
  viewer().content->on_mouse_down(LeftAt(picture.x + 1, picture.y + 1));
  EXPECT_EQ(audio.played, std::vector<std::string>{dir / "clique.wav"});
  EXPECT_EQ(Content().Pixel(5, 5), kRed);
  viewer().content->on_mouse_up(LeftAt(picture.x + 1, picture.y + 1));
  EXPECT_EQ(Content().Pixel(5, 5), kGreen);
  EXPECT_EQ(R(1), "2");
}

// The monitor's bars and the command panel's colours; an unreadable panel
// colour takes the configuration's.
TEST_F(TextBox, BarAndPanelColours) {
  const struct {
    const char* script;
    std::function<Color(Screen&)> read;
    Color colour;
  } cases[] = {
      {"borda4= FF0000", [](Screen& s) { return s.settings.monitor_bar_colour; }, kRed},
      {"borda4=", [](Screen& s) { return s.settings.monitor_bar_colour; }, kBox},
      {"fncfnd= 00FF00", [](Screen& s) { return s.backings.panel.brush; }, kGreen},
      {"fncfnd= 00FF00", [](Screen& s) { return s.controls.command_panel_area->ColorValue(); },
       kGreen},
      {"fnctxt= FF0000", [](Screen& s) { return s.controls.command_panel->Font().color; }, kRed},
      {"fnctxt= zz", [](Screen& s) { return s.controls.command_panel->Font().color; },
       HexToColor("FFFFFF")},
  };
  for (const auto& c : cases) {
    Run(c.script);
    EXPECT_TRUE(errors.empty()) << c.script;
    EXPECT_EQ(c.read(screen()), c.colour) << c.script;
  }
}

// ---- the text box page

class TextBoxPage : public TextBox {
 protected:
  const Bitmap& Canvas() { return screen().backings.text_box; }
  ImageControl& Image() { return *screen().controls.text_box_image; }
  ScrollBox& Box() { return *screen().controls.text_box; }
};

TEST_F(TextBoxPage, BoxTextIsShownAtTheEndOfTheRun) {
  Rect during;
  services.clock.CallLater(20, [&] {
    during = InkBox(Image().Picture(), {0, 0, 100, 40}, NotBox);
  });
  Run("modo= 3\nbtxt= ola,10,10\npausa 20");
  EXPECT_TRUE(during.IsEmpty());
  const Rect drawn = InkBox(Canvas(), {0, 0, 100, 40}, NotBox);
  EXPECT_FALSE(drawn.IsEmpty());
  EXPECT_EQ(InkBox(Image().Picture(), {0, 0, 100, 40}, NotBox), drawn);
}

// "$" on the panel stands for the text store, not the hidden message line.
TEST_F(TextBoxPage, ShownTextOnThePanelIsTheTextStore) {
  const Bitmap& panel = screen().backings.panel;
  const auto ink = [&] {
    const Color background = panel.Pixel(0, 0);
    return InkBox(panel, {0, 0, panel.Width(), panel.Height()},
                  [&](Color c) { return c != background; });
  };
  Run("modo= 3");
  screen().controls.message_line->SetText("outra");
  Run("texto= guardado\ndisplay $,fnc,5,5");
  const Rect stored = ink();
  EXPECT_FALSE(stored.IsEmpty());
  Run("display guardado,fnc,5,5");
  EXPECT_EQ(ink(), stored);
  Run("display outra,fnc,5,5");
  EXPECT_NE(ink(), stored);
}

TEST_F(TextBoxPage, TheCanvasGrowsForWhatIsDrawnBelowIt) {
  const int start = 200 - 10;  // configuration line 50 less 10
  const struct {
    const char* script;
    int64_t height;
  } cases[] = {
      {"btxt= ola,0,180", start + kLine + 10},  // a line past the bottom: a line and 10 more
      {"lnfeed= 500", 500},
      {"lnfeed= 100", start},
      {"postxt= 0,180\ndisplay p40.png,tel", 180 + 40 + 10},
      {"linktel= p40.png,porta,0,185", 185 + 40 + 10},
      {"altura= 400", 400},
      {"altura= 50", 50},
      {"altura=", start},
      {"altura= 99999999", ClampPictureSize(200 - 18, 99999999).height},
      {"altura= -5", 0},
  };
  for (const auto& c : cases) {
    Run(std::string("modo= 3\n") + c.script);
    EXPECT_EQ(Canvas().Height(), c.height) << c.script;
    EXPECT_EQ(Image().Picture().Height(), c.height) << c.script;
  }
}

// What a person does: the pointer's events on the page's image, in its
// scrolled picture's coordinates.
TEST_F(TextBoxPage, LinksAnswerThePointer) {
  WriteScript("porta", "inc 1");
  Run("modo= 3\nlnfeed= 600\nlinktel= porta,porta,10,300");
  auto send = [&](QEvent::Type type, int x, int y, Qt::MouseButtons held) {
    QWidget* image = WidgetOf(Image());
    QMouseEvent e(type, QPointF(x, y), image->mapToGlobal(QPointF(x, y)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(image, &e);
  };
  Box().ScrollTo(0, 250);
  send(QEvent::MouseMove, 12, 52, Qt::NoButton);
  EXPECT_EQ(screen().pointer.state.hovered_area, kFirstLink);
  EXPECT_EQ(Image().CursorCode(), 1);
  send(QEvent::MouseButtonPress, 12, 52, Qt::LeftButton);
  EXPECT_EQ(screen().pointer.state.button_name, "btlf");
  EXPECT_EQ(screen().LastPress(), (Point{12, 302}));
  send(QEvent::MouseButtonRelease, 12, 52, Qt::NoButton);
  EXPECT_EQ(R(1), "1");
  EXPECT_EQ(screen().pointer.state.button_name, "");

  // A press off the links only names the button and the place.
  send(QEvent::MouseMove, 150, 10, Qt::NoButton);
  send(QEvent::MouseButtonPress, 150, 10, Qt::LeftButton);
  EXPECT_EQ(screen().pointer.state.button_name, "btlf");
  send(QEvent::MouseButtonRelease, 150, 10, Qt::NoButton);
  EXPECT_EQ(R(1), "1");
}

TEST_F(TextBoxPage, TheWheelScrollsThePageByItsDelta) {
  Run("modo= 3\nlnfeed= 1000");
  PlayWheel(Image(), 20, 20, -1);
  EXPECT_EQ(Box().ScrollY(), 120);
  PlayWheel(Image(), 20, 20, -2);
  EXPECT_EQ(Box().ScrollY(), 360);
  PlayWheel(Image(), 20, 20, 1);
  EXPECT_EQ(Box().ScrollY(), 240);
  PlayWheel(Image(), 20, Box().Height() + 1, -1);  // just below the box
  EXPECT_EQ(Box().ScrollY(), 240);
  EXPECT_EQ(viewer().scroll.position, 0);  // the scene's viewer is not scrolled
}

// ---- bad input

TEST_F(TextBox, LongTextsAndWideWordsEnd) {
  std::string words;
  while (words.size() < 200'000) words += "palavra ";
  Memo(words);
  EXPECT_TRUE(viewer().Visible());
  EXPECT_GT(Content().Height(), 200);
  EXPECT_LE(Content().Height(), kMaxPictureSide);
  // A box wider than the largest bitmap wraps its lines where the bitmap ends.
  Memo(words.substr(0, 10'000) + "@k|r|", "99999999,200");
  EXPECT_EQ(Content().Width(), kMaxPictureSide);
  EXPECT_GT(Link(0).y, 0);
  Memo(std::string(200'000, 'w') + " @k|r|");  // a word wider than the box has a line of its own
  ExpectLinkAt(0, {0, 2 * kLine}, "after the wide word");
  Memo("@rotulo|sem fim");  // no closing bar: no request, the rest is words
  EXPECT_EQ(Link(0).text, "rotulo");
  EXPECT_EQ(Link(0).request, "");
  EXPECT_NEAR(InkBox(Content(), Row(0), NotBox).Right(), Width("rotulosem fim"), 3);
}

TEST_F(TextBox, BadDirectivesEndTheRunOrFallBack) {
  const struct {
    const char* text;
    bool ends_run;
  } cases[] = {
      {"#size,abc um", true},
      {"#size,12,x um", true},
      {"#color,zz um", true},
      {"#size um", false},
      {"#color um", false},
      {"#style um", false},
      {"#align um", false},
      {"#fig um", false},
      {"#input um", false},
      {"#$,zz um", false},
      {"#$ um", false},
      {"#objeto um", false},
      {"#fig,nada.png,r,,,,,left um", true},   // a PNG that cannot be read ends it
      {"#fig,nada.gif,r,,,,,left um", false},  // other pictures are left out
      {"#fig,p40.png,,0,0,99999999,99999999 um", false},
  };
  for (const auto& c : cases) {
    errors.clear();
    main_window->game.registers.SetValue(kTextRegister, c.text);
    Run("memo #" + std::to_string(kTextRegister) + ",0,0,310,200\nreg= 1,depois");
    EXPECT_EQ(errors.size(), c.ends_run ? 1u : 0u) << c.text;
    EXPECT_EQ(R(1), c.ends_run ? "" : "depois") << c.text;
    main_window->game.registers.SetValue(1, "");
  }
  errors.clear();
  Run("memo um,0,0,310,200,0,zz\nreg= 1,depois");  // a thumb colour that is no colour
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(R(1), "");
}

TEST_F(TextBox, MemoDrawsOnlyOverTheSceneAndTheMonitor) {
  for (const char* mode : {"0", "2", "3"}) {
    Run(std::string("modo= ") + mode + "\nmemo @k|r|,0,0,310,200");
    EXPECT_FALSE(viewer().Visible()) << mode;
    EXPECT_EQ(ActiveLinks(), 0) << mode;
  }
  Run("modo= 1\nmemo @k|r|,0,0,310,200");
  EXPECT_TRUE(viewer().Visible());
  EXPECT_EQ(ActiveLinks(), 1);
}

}  // namespace
}  // namespace velora
