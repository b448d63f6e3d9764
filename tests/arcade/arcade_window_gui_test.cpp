// The arcade's interpreter started from a main script: its control flow,
// its window and buffers, click areas, answers and colours.
#include <gtest/gtest.h>

#include "arcade/arcade_window.h"
#include "platform/error.h"
#include "support/arcade_fixture.h"

namespace velora::testing {
namespace {

class ArcadeFlow : public ArcadeTest {};

// Register 1 is emptied before each case, so r1 holds only what that script wrote. For example,
// "break skips one line" sets 0, skips "reg+ 1,1" and adds 10, giving "10". "a second gosub does
// nothing" never runs s2, so "x" is never appended.
TEST_F(ArcadeFlow, LinesRunAsTheArcadeLanguageSays) {
  const struct {
    const char* name;
    const char* script;
    const char* r1;  // register 1 when the mini-game has ended
  } kCases[] = {
      {"a jump runs the line after its label", "reg= 1,a\ngoto fim1\nreg= 1,b\n:fim1\nreg$ 1,c",
       "ac"},
      {"the first of two equal labels counts", "goto x\n:x\nreg= 1,first\nfim\n:x\nreg= 1,second",
       "first"},
      {"a missing label does nothing", "reg= 1,a\ngoto nada\nreg$ 1,b", "ab"},
      {"break skips one line", "reg= 1,0\nbreak\nreg+ 1,1\nreg+ 1,10", "10"},
      {"inc adds its value, as reg+ does", "reg= 1,5\ninc 1,2\nadd 1,3\ninc 1", "10"},
      {"dec and sub subtract", "reg= 1,5\ndec 1,2\nsub 1,1", "2"},
      {"if= runs the rest of its line", "reg= 2,x\nreg= 1,a\nif= 2,x,reg$,1,b\nif= 2,y,reg$,1,c",
       "ab"},
      {"if~ compares as text", "reg= 2,5\nreg= 1,no\nif~ 2,10,7,reg=,1,yes", "yes"},
      {"a gosub to a label returns after itself",
       "reg= 1,a\ngosub :sub\nreg$ 1,c\nfim\n:sub\nreg$ 1,b\nreturn", "abc"},
      {"a second gosub does nothing",
       "reg= 1,a\ngosub :s1\nreg$ 1,d\nfim\n:s1\ngosub :s2\nreg$ 1,b\nreturn\n:s2\nreg$ "
       "1,x\nreturn",
       "abd"},
      {"words the arcade does not know do nothing", "reg= 1,a\nmsg hello\nsom x.wav\nreg$ 1,b",
       "ab"},
      {"fim ends the mini-game", "reg= 1,a\nfim\nreg= 1,b", "a"},
      {"registers by name", "defreg 1,pontos\nreg= $pontos,7\nreg+ $pontos,1", "8"},
      {"ifmodo= jumps on the arcade's mode", "reg= 1,a\nifmodo= 1,um\nreg= 1,b\n:um\nreg$ 1,c",
       "ac"},
  };
  // All cases share one fixture, so registers keep their values from one RunArcade call to the
  // next.
  Registers& registers = main_window->game.registers;
  // Gives Count() + 1 empty names, so every register number up to Count() has an entry before the
  // "registers by name" case runs its own defreg.
  registers.SetNames(std::vector<std::string>(registers.Count() + 1));
  for (const auto& c : kCases) {
    registers.SetValue(1, "");
    RunArcade(c.script);
    // The case's name goes into the failure message, so a failing case can be told apart inside
    // the loop.
    EXPECT_EQ(R(1), c.r1) << c.name;
  }
  // The message after << is built only when the expectation fails, so front() is reached only when
  // errors is not empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// "script outro" starts the other script at its second line, so "X" is skipped and its fim stops
// "never" from being appended: "ab". A gosub to a script runs it from its first line and returns:
// "asc". A script or gosub naming no file is passed over: "ab".
TEST_F(ArcadeFlow, ScriptsSwitchAtTheirSecondLineAndGosubsReturn) {
  WriteScript("outro", "reg$ 1,X\nreg$ 1,b\nfim");
  WriteScript("sub", "reg$ 1,s\nreturn");
  RunArcade("reg= 1,a\nscript outro\nreg$ 1,never");
  EXPECT_EQ(R(1), "ab");
  RunArcade("reg= 1,a\ngosub sub\nreg$ 1,c");
  EXPECT_EQ(R(1), "asc");
  RunArcade("reg= 1,a\nscript nenhum\ngosub nenhum\nreg$ 1,b");
  EXPECT_EQ(R(1), "ab");
}

// "#3" reads register 3, which the mini-game set before it ended. The window is still shown
// afterwards, but nothing is running in it.
TEST_F(ArcadeFlow, TheMainScriptGoesOnWhenTheMiniGameEnds) {
  WriteScript("jogo", "reg= 3,venceu");
  Run("reg= 1,antes\ntessel jogo\nreg$ 1,#3");
  EXPECT_EQ(R(1), "antesvenceu");
  EXPECT_TRUE(arcade().window.Visible());
  EXPECT_FALSE(arcade().Running());
}

// Neither a missing script nor a path leading out of the game folder opens the window. The main
// script still runs both of its reg lines.
TEST_F(ArcadeFlow, AMissingScriptShowsNothing) {
  Run("reg= 1,a\ntessel nenhum\nreg$ 1,b\ntessel ../fora");
  EXPECT_EQ(R(1), "ab");
  EXPECT_FALSE(arcade().window.Visible());
}

// An unreadable colour is reported once and stops the run, so the line after it never sets
// register 1.
TEST_F(ArcadeFlow, AnErrorEndsTheMainRunToo) {
  RunArcade("corfnd= zz\nreg= 1,never");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(R(1), "never");
}

TEST_F(ArcadeFlow, TesselOffStopsTheScriptAfterItsLine) {
  // A main-window event comes during the mini-game's pause and stops it.
  services.clock.Messages().Post([this] { runner->RunRequest("para", -1); });
  // The script is written before the run starts, because the posted request only runs while "pausa
  // 5" waits on the clock's messages.
  WriteScript("para", "tessel off");
  RunArcade("reg= 1,a\npausa 5\nreg$ 1,b");
  EXPECT_EQ(R(1), "a");
  EXPECT_FALSE(arcade().window.Visible());
}

// Lines a careless or hostile mini-game may hold: each ends at worst in the
// error report, never in a crash or a hang.
TEST_F(ArcadeFlow, HostileLinesEndInTheErrorReportAtWorst) {
  // An empty placement leaves the window where the fixture puts it by default. "reported" says
  // whether that case must add an error to the report.
  const struct {
    const char* script;
    const char* placement;
    bool reported;
  } kCases[] = {
      {"shape= x,99999999,-99999999,-5,-5,:a\nshape= nada.bmp,0,0", "", false},
      {"btxt= a b c,0,0,-5,-5\nbtxt= @x|y,9999999,9999999,1,1,FFFFFF,,,-9", "", false},
      {"refresh -10,-10,99999,99999\nrefresh 5,5,-3,-3\ncopytel 5,5,-3,-3", "", false},
      {"swapbuf 0,0,100000,100000\ncopybuffer -9,-9,5,5\nbaktobuf 2147483647,0,9,9", "", false},
      {"clearbuf box,FFFFFF,-5,-5,999999,999999\ncleartela box,,1,1,-1,-1", "", false},
      {"input 1,0,0,-100,-100,:x\nframerate -1\nframerate x", "", false},
      {"input 99999,1,1,1,1", "", true},  // no such register
      {"goto\ngosub\nreturn\nscript\nscript ../../etc/passwd\ngosub ../fora", "", false},
      {"tela ../fora.bmp\nbuffer /etc/passwd\ngetfoto 1,buf", "", false},
      {"modo= 4\nmodo= -7\nmodo= 1", "", false},
      {"fim", "-2147483648,2147483647,99999,99999", false},
      {"putrgb 1,fnd\ngetrgb 99999,txt\nputrgb -5,lnk", "", false},
      {"cortxt= zz", "", true},
      {"if> 1,abc,fim", "", true},
  };
  for (const auto& c : kCases) {
    // Cleared for each case, so "reported" is checked against that case's errors alone.
    errors.clear();
    RunArcade(c.script, c.placement);
    EXPECT_EQ(!errors.empty(), c.reported) << c.script;
    // However large the placement or the drawing arguments, the arcade's width must stay at or
    // below 4096.
    EXPECT_LE(arcade().size.width, 4096) << c.script;
  }
}

class ArcadeWindowTest : public ArcadeTest {};

// Placement is given relative to the main window: a left offset of 20 from x 100 gives 120. Both
// buffers take the placement's size. "{}" uses the main window's own position and size. An
// unreadable width falls back to 760, and a zero height becomes 1.
TEST_F(ArcadeWindowTest, TheWindowIsPlacedFromTheMainWindow) {
  TopWindow& main = main_window->screen.window;
  main.MoveTo(100, 50);
  RunArcade("fim", "20,-30,300,200");
  EXPECT_EQ(arcade().window.ScreenLeft(), 120);
  EXPECT_EQ(arcade().window.ScreenTop(), 30);
  EXPECT_EQ(arcade().screen_buffer.Dimensions(), (Size{300, 200}));
  EXPECT_EQ(arcade().back_buffer.Dimensions(), (Size{300, 200}));
  RunArcade("fim", "{}");
  EXPECT_EQ(arcade().window.ScreenLeft(), 100);
  EXPECT_EQ(arcade().size, (Size{main.Width(), main.Height()}));
  RunArcade("fim", "0,0,x,0");
  EXPECT_EQ(arcade().size, (Size{760, 1}));
}

// Mode 4 scales the 760 x 420 game into the screen area. Here the zoom is 2, which gives 1520 x
// 840, and the image sits (1000 - 840) / 2 = 80 pixels down. "modo= 1" brings back zoom 1 and the
// game's own size.
TEST_F(ArcadeWindowTest, ModeFourFitsTheGameIntoTheWindow) {
  arcade().screen_area = [] { return Rect{0, 0, 1520, 1000}; };
  RunArcade("modo= 4\nshape= texto,10,10");
  EXPECT_DOUBLE_EQ(arcade().zoom, 2.0);
  EXPECT_EQ(arcade().screen_buffer.Dimensions(), (Size{1520, 840}));
  EXPECT_EQ(arcade().screen_image.Top(), 80);  // centred
  RunArcade("modo= 1");
  EXPECT_DOUBLE_EQ(arcade().zoom, 1.0);
  EXPECT_EQ(arcade().screen_buffer.Dimensions(), (Size{760, 420}));
}

// Colours are written as RRGGBB but stored as BGR, so the blue 0000FF reads back as 0xFF0000. The
// second refresh shows only the 5 x 5 corner of the green box.
TEST_F(ArcadeWindowTest, RefreshShowsTheBufferAndCountsFrames) {
  // What the screen image showed is read back into the buffer by "copytel".
  RunArcade(
      "corfnd= 0000FF\nclearbuf\nrefresh\nclearbuf box,00FF00,0,0,10,10\nrefresh 0,0,5,5\n"
      "copytel");
  EXPECT_EQ(BufferAt(2, 2), 0x00FF00u);  // the refreshed corner
  EXPECT_EQ(BufferAt(7, 7), 0xFF0000u);  // outside it, still the first frame
  EXPECT_EQ(arcade().frame_count, 0);    // reset at the end
}

// Register 5 receives the frame count. ifreg< loops back to laco while register 6 is below 150.
TEST_F(ArcadeWindowTest, TheFrameRateRegisterHoldsFramesEachSecond) {
  RunArcade("framerate 5\n:laco\nrefresh\npausa 2\nreg+ 6,1\nifreg< 6,150,laco");
  // 150 frames 20 ms apart on the test's clock: 50 in each whole second.
  EXPECT_EQ(R(5), "50");
}

// buftobak saves the red buffer to the back buffer. swapbuf then exchanges it with the green one.
// copybuffer copies the 10 x 10 corner of the buffer into the back buffer.
TEST_F(ArcadeWindowTest, BuffersCopyAndSwap) {
  RunArcade(
      "corfnd= FF0000\nclearbuf\nbuftobak\ncorfnd= 00FF00\nclearbuf\nswapbuf\n"
      "copybuffer 0,0,10,10");
  EXPECT_EQ(BufferAt(50, 50), 0x0000FFu);                    // FF0000 is red: BGR 0000FF
  EXPECT_EQ(arcade().back_buffer.Pixel(50, 50), 0x00FF00u);  // swapped
  EXPECT_EQ(arcade().back_buffer.Pixel(5, 5), 0x0000FFu);    // the corner copied back
}

// getrgb gives the colour as the decimal value of its RRGGBB text: FFFFFF becomes 16777215 and
// FF0000 becomes 16711680. putrgb goes the other way: 255 becomes the background "0000FF".
TEST_F(ArcadeWindowTest, ColoursAsNumbers) {
  RunArcade(
      "cortxt= FFFFFF\ngetrgb 1,txt\ngetrgb 2\nreg= 3,255\nputrgb 3,fnd\ncorlnk= FF0000\ngetrgb "
      "4,lnk");
  EXPECT_EQ(R(1), "16777215");
  EXPECT_EQ(R(2), "8421504");
  EXPECT_EQ(main_window->screen.settings.text_style.background, "0000FF");
  EXPECT_EQ(R(4), "16711680");
}

// After fim nothing is running, yet the area keeps its label. Releasing the button over the area
// resumes the script at :saida, which gives "clicou!".
TEST_F(ArcadeWindowTest, AClickOnAnAreaResumesTheFinishedScriptAtItsLabel) {
  RunArcade("shape= Sair,10,10,60,20,:saida\nfim\n:saida\nreg= 1,clicou\nreg$ 1,!");
  EXPECT_FALSE(arcade().Running());
  arcade().screen_image.on_mouse_down(LeftAt(15, 15));
  EXPECT_EQ(arcade().mouse.last_area_press, (Point{15, 15}));
  arcade().screen_image.on_mouse_up(LeftAt(15, 15));
  EXPECT_EQ(R(1), "clicou!");
  // Off the area nothing runs.
  main_window->game.registers.SetValue(1, "");
  // Pressed and released at (200, 200), outside the 60 x 20 area at (10, 10), so no label runs.
  arcade().screen_image.on_mouse_down(LeftAt(200, 200));
  arcade().screen_image.on_mouse_up(LeftAt(200, 200));
  EXPECT_EQ(R(1), "");
}

TEST_F(ArcadeWindowTest, AClickDuringAPauseMovesTheRunningScript) {
  // The loop's own step follows the label's line: execution resumes at the
  // second line after the label.
  services.clock.Messages().Post([this] {
    arcade().screen_image.on_mouse_down(LeftAt(5, 5));
    arcade().screen_image.on_mouse_up(LeftAt(5, 5));
  });
  // Without the click, the line after the pause would set "sem clique".
  RunArcade("shape= x,0,0,20,20,:aqui\npausa 3\nreg= 1,sem clique\nfim\n:aqui\nreg= 1,a\nreg= 1,b");
  EXPECT_EQ(R(1), "b");
}

// The area's request names a script and a parameter. param= finds "Prm" even though it is written
// "prm", and puts its value into register 1.
TEST_F(ArcadeWindowTest, AScriptAreaRunsThatScriptWithItsParameters) {
  WriteScript("outro", "param= 1,prm");
  RunArcade("shape= x,0,0,20,20,outro&Prm=sete");
  arcade().screen_image.on_mouse_down(LeftAt(5, 5));
  arcade().screen_image.on_mouse_up(LeftAt(5, 5));
  EXPECT_EQ(R(1), "sete");
}

// The seventh field "up" makes the box turn typed letters to upper case. Enter stores the box's
// text in register 1, hides the box and jumps to :pronto, which copies register 1 into register 2.
TEST_F(ArcadeWindowTest, TheAnswerBoxStoresItsTextAndJumps) {
  RunArcade("inptdef= ,,,,,,up\ninput 1,10,10,100,30,:pronto\nfim\n:pronto\nreg= 2,#1");
  ASSERT_TRUE(arcade().answer_box.Visible());
  KeyEvent typed{0, "a"};
  arcade().answer_box.on_key_press(typed);
  EXPECT_EQ(typed.text, "A");
  arcade().answer_box.SetText("barco");
  KeyEvent enter{vk::kEnter, "\r"};
  arcade().answer_box.on_key_press(enter);
  EXPECT_EQ(R(1), "barco");
  EXPECT_EQ(R(2), "barco");
  EXPECT_FALSE(arcade().answer_box.Visible());
}

TEST_F(ArcadeWindowTest, BoxTextWrapsAndMakesLinksAreas) {
  // The black ground makes any drawn text show up as a non-zero pixel.
  RunArcade("corfnd= 000000\nclearbuf\nbtxt= um dois @Sair|:fim| tres,0,0,60,100,FFFFFF,,,10");
  int links = 0;
  for (const ArcadeArea& area : arcade().areas) {
    // Inactive entries stay in the list, so only active areas are counted as links.
    if (!area.active) continue;
    ++links;
    EXPECT_EQ(area.name, "Sair");
    EXPECT_EQ(area.request, ":fim");
  }
  EXPECT_EQ(links, 1);
  bool drawn = false;
  for (int y = 0; y < 100 && !drawn; ++y)
    for (int x = 0; x < 60 && !drawn; ++x) drawn = BufferAt(x, y) != 0;
  EXPECT_TRUE(drawn);
  // Row 150 lies below the box's 100-pixel height, so it must stay black across the whole
  // 760-pixel width: wrapped text never spills out of its box.
  for (int x = 0; x < 760; ++x) ASSERT_EQ(BufferAt(x, 150), 0u) << "text below the box at " << x;
}

}  // namespace
}  // namespace velora::testing
