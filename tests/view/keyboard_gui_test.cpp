/*
 * Tests the keyboard layer: how typed commands are normalised and upper-cased, how key codes are
 * named, and what the command line and answer box do with real Qt key events. The fixture points
 * the engine at a command script whose lines pair a command text with the script to run after a
 * bar. Each small script writes a marker into register 1, 2 or 3, so a test can see which one ran.
 * Keystrokes go through QApplication::sendEvent to the widget that would hold focus, so they pass
 * through the controls' own key handling.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/application.h"
#include "platform/qt_bridge.h"
#include "support/engine_fixture.h"
#include "view/keyboard.h"

namespace velora {
namespace {

using testing::EngineTest;

// NormaliseCommand trims the outer padding but keeps inner runs of spaces, and upper-cases only
// some letters. The byte 0xE8 passes through it unchanged, while UpperCase1252 below does change
// it.
TEST(Keyboard, CommandsAreNormalisedAsTheCommandScriptSpellsThem) {
  const struct {
    std::string typed, command;
  } cases[] = {
      {"olhar", "OLHAR"},
      {"  abrir  porta ", "ABRIR  PORTA"},
      {"a\xE7\xE3o", "A\xC7\xC3O"},  // ação
      {"\xE8", "\xE8"},              // è stays
      {"\xE1\xE9\xED\xF3\xFA\xF5\xE2\xEA\xF4\xE0\xFC\xF1",
       "\xC1\xC9\xCD\xD3\xDA\xD5\xC2\xCA\xD4\xC0\xDC\xD1"},
      {"x?1", "X?1"},
  };
  // Streaming the typed text names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(NormaliseCommand(c.typed), c.command) << c.typed;
}

TEST(Keyboard, UpperCaseAnswersTakeEveryLetter) {
  // Every letter is mapped, while '!' and 0xF7 come back as they went in.
  EXPECT_EQ(UpperCase1252("a\xE8\xFE\xF7\x9A\xFF!"), "A\xC8\xDE\xF7\x8A\x9F!");
}

TEST(Keyboard, KeyNames) {
  const struct {
    int key;
    const char* name;
  } cases[] = {{0, ""},     {8, "Back"},  {9, "Tab"},   {13, "Enter"}, {16, "Shift"}, {17, "Ctrl"},
               {18, "Alt"}, {20, "Caps"}, {27, "Esc"},  {32, "Space"}, {33, "PgUp"},  {34, "PgDw"},
               {35, "End"}, {36, "Home"}, {37, "Left"}, {38, "Up"},    {39, "Right"}, {40, "Down"},
               {45, "Ins"}, {46, "Del"},  {112, "F1"},  {123, "F12"},  {81, "Q"},     {55, "7"}};
  // Letter and digit keys are named by their own code, so 81 gives "Q" and 55 gives "7", and 0
  // gives an empty name.
  for (const auto& c : cases) EXPECT_EQ(KeyName(c.key), c.name) << c.key;
}

// Keys as the toolkit delivers them, to the control's own widget.
class KeyboardTest : public EngineTest {
 protected:
  // Registers 1 to 3 are emptied so that each test reads only what its own keystrokes caused.
  KeyboardTest() {
    main_window->config.Set(17, "cmds");
    main_window->screen.LayOutForGameStart();
    for (int r = 1; r <= 3; ++r) main_window->game.registers.SetValue(r, "");
    WriteScript("olhar", "reg= 1,olhei");
    WriteScript("acao", "reg= 1,agi");
    WriteScript("norte", "reg= 2,norte");
    WriteScript("sala", "reg= 2,sala");
    WriteScript("depois", "reg= 3,respondido");
    WriteScript("nada", "reg= 3,nada");
    // Lines include one starting with "/", two "OLHAR" lines where the first must win, padding
    // around both sides of the bar, and a line with no bar, which must be passed over without
    // harm.
    WriteCommands(
        {"/ sugest\xF5"
         "es|x",
         "OLHAR | olhar", "OLHAR|outro", "  A\xC7\xC3O  |  acao  ", "SEM BARRA"});
  }
  void WriteCommands(const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last included, ends in "\n".
    for (const std::string& line : lines) text += line + "\n";
    WriteScript("cmds", text);
  }
  static QWidget* Target(Control& control) {
    QWidget* widget = control.impl().widget;
    // A compound control takes its keys through its focus proxy, so events go where Qt would
    // deliver typed keys.
    return widget->focusProxy() ? widget->focusProxy() : widget;
  }
  static void Send(Control& control, QEvent::Type type, int key, const QString& text,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // sendEvent is synchronous, so an event on the stack stays alive for the whole dispatch.
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(Target(control), &event);
  }
  static void Key(Control& control, int key, const QString& text = {},
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Both press and release are sent because key-held state, read by "inkey", is set on press and
    // cleared on release.
    Send(control, QEvent::KeyPress, key, text, modifiers);
    Send(control, QEvent::KeyRelease, key, text, modifiers);
  }
  // A character a key: letters by their upper-case key, others by their code.
  static void Type(Control& control, const QString& text) {
    // One key per code point. A letter sends its upper-case code as key with its own text, so "o"
    // sends key 'O' with text "o". A character outside the BMP is two UTF-16 units, so it sends
    // its code point.
    for (const char32_t c : text.toUcs4()) {
      const QString typed = QString::fromUcs4(&c, 1);
      Key(control, typed.size() == 1 && typed[0].isLetter() ? typed.toUpper()[0].unicode() : c,
          typed);
    }
  }
  void Enter(Control& control) { Key(control, Qt::Key_Return, "\r"); }
  void TypeCommand(const QString& text) {
    Type(*main_window->screen.controls.command_line, text);
    Enter(*main_window->screen.controls.command_line);
  }
  EditLine& line() { return *main_window->screen.controls.command_line; }
  Memo& box() { return *main_window->screen.controls.answer_box; }
};

TEST_F(KeyboardTest, TypedCommandsRunTheFirstMatchingLine) {
  Type(line(), "olhar");
  // The line shows the command upper-cased while it is still being typed, before Enter.
  EXPECT_EQ(line().Text(), "OLHAR");
  Enter(line());
  EXPECT_EQ(R(1), "olhei");
  // A command that runs clears the line and is kept as last_command for F3.
  EXPECT_EQ(line().Text(), "");
  EXPECT_EQ(main_window->screen.keyboard.last_command, "OLHAR");

  TypeCommand(QString::fromUtf8("  ação "));  // padded, as is the command text
  EXPECT_EQ(R(1), "agi");
  EXPECT_EQ(main_window->screen.keyboard.last_command, "A\xC7\xC3O");

  // A changed command script is read again.
  WriteCommands({"OLHAR|acao"});
  // Clearing register 1 means "agi" can only come from the rewritten script being read again.
  main_window->game.registers.SetValue(1, "");
  TypeCommand("olhar");
  EXPECT_EQ(R(1), "agi");
}

TEST_F(KeyboardTest, FunctionKeysTypeTheirLinesAndF3RecallsTheLastCommand) {
  main_window->config.Set(76, "olhar");
  main_window->config.Set(77, "a\xE7\xE3o");
  main_window->config.Set(78, "olhar");
  Key(line(), Qt::Key_F1);
  EXPECT_EQ(R(1), "olhei");
  Key(line(), Qt::Key_F2);
  EXPECT_EQ(R(1), "agi");
  main_window->game.registers.SetValue(1, "");
  Key(line(), Qt::Key_F4);
  EXPECT_EQ(R(1), "olhei");

  main_window->game.registers.SetValue(1, "");
  // F3 only puts the last command back in the line; the Enter that follows runs it.
  Key(line(), Qt::Key_F3);  // recalled, not run
  EXPECT_EQ(line().Text(), "OLHAR");
  EXPECT_EQ(R(1), "");
  Enter(line());  // and repeated
  EXPECT_EQ(R(1), "olhei");
}

TEST_F(KeyboardTest, AnUnknownCommandAnswersAsTheModeDoes) {
  main_window->config.Set(73, "N\xE3o entendi.");
  main_window->config.Set(74, "Talvez:");
  main_window->config.Set(75, "nada");
  Run("modo= 1");
  TypeCommand("voar");
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "N\xE3o entendi.");

  Run("modo= 2");
  TypeCommand("voar");
  EXPECT_EQ(R(3), "nada");

  Run("modo= 0\nefeito= direto");
  TypeCommand("voar");
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), "N\xE3o entendi.");

  // Twenty lines with the first word: only twelve suggested, in order.
  std::vector<std::string> lines;
  // The "/" line inserted first must not be suggested, even though its first word matches.
  for (int i = 0; i < 20; ++i) lines.push_back("PEGAR COISA" + std::to_string(i) + "|olhar");
  lines.insert(lines.begin(), "/PEGAR COMENTARIO|x");
  WriteCommands(lines);
  TypeCommand("pegar");
  std::string expected = "Talvez:\r\n\r\n";
  for (int i = 0; i < 12; ++i) expected += "PEGAR COISA" + std::to_string(i) + "\r\n";
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), expected);
  // "oisa1" is found inside the second word, so COISA1 and COISA10 to COISA19 match while COISA2
  // does not.
  TypeCommand("pegar oisa1");  // both words: COISA1, COISA10 to COISA19
  EXPECT_NE(main_window->screen.controls.text_page->Text().find("PEGAR COISA19"),
            std::string::npos);
  EXPECT_EQ(main_window->screen.controls.text_page->Text().find("PEGAR COISA2"), std::string::npos);
}

TEST_F(KeyboardTest, BadTypedLinesEndInAnAnswerNotACrash) {
  main_window->config.Set(73, "?");
  Run("modo= 1");
  // The overlong line, set directly rather than typed, must still give the unknown-command answer.
  line().SetText(std::string(5000, 'x'));
  Enter(line());
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "?");
  TypeCommand(QString::fromUtf8("olhar \U0001F600 \u4E2D"));  // outside Windows-1252
  EXPECT_EQ(main_window->screen.keyboard.last_command, "OLHAR ? ?");

  // A missing command script is reported, and the line keeps its text.
  std::vector<std::string> reported;
  // The handler collects error reports and is cleared again before the test ends.
  SetEventErrorHandler([&](const std::string& e) { reported.push_back(e); });
  Run("defcom= sumiu");
  EXPECT_TRUE(TraceHas("defcom=  <- script não existe"));
  TypeCommand("olhar");
  SetEventErrorHandler(nullptr);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("sumiu"), std::string::npos);
  EXPECT_EQ(line().Text(), "OLHAR");
}

TEST_F(KeyboardTest, CommandScriptCommands) {
  Run("scriptcmd= \nscriptcmd= sumiu\nscpcmd= olhar");
  EXPECT_TRUE(TraceHas("scriptcmd=  <--- não especificou o script"));
  EXPECT_TRUE(TraceHas("scriptcmd=  <--- não existe este script"));
  EXPECT_EQ(main_window->screen.keyboard.command_script, "olhar");
}

TEST_F(KeyboardTest, EmptyEnterAndArrowsTakeTheLocationAndItsExits) {
  main_window->game.current_location = "sala";
  // Enter on an empty line runs the script named after the current location.
  Enter(line());
  EXPECT_EQ(R(2), "sala");
  main_window->game.registers.SetValue(2, "");
  main_window->game.exits[0] = "norte";
  Type(line(), "x");
  // An arrow with no exit still empties the line of its typed "x".
  Key(line(), Qt::Key_Right);  // no east exit: nothing runs
  EXPECT_EQ(R(2), "");
  EXPECT_EQ(line().Text(), "");
  Key(line(), Qt::Key_Up);
  EXPECT_EQ(R(2), "norte");
}

TEST_F(KeyboardTest, AnswerBoxOfOneLine) {
  Run("inptdef= ,,,,,,,0\nreg= 5,velho\ninput 5,10,20,,,depois");
  EXPECT_TRUE(box().Visible());
  EXPECT_EQ(box().Text(), "velho");
  EXPECT_EQ(box().Width(), 100);
  EXPECT_EQ(box().Height(), 30);
  box().SetText("");
  Type(box(), "Maria");
  Enter(box());
  EXPECT_EQ(R(5), "Maria");
  EXPECT_FALSE(box().Visible());
  EXPECT_EQ(R(3), "respondido");
}

TEST_F(KeyboardTest, AnswerBoxOfThreeLines) {
  Run("inptdef= ,,,,,,up,3\nreg= 5,\ninput 5");
  Type(box(), "a");
  Enter(box());
  Type(box(), "b");
  Enter(box());
  EXPECT_TRUE(box().Visible()) << "two Enters of three";
  Type(box(), "c");
  Enter(box());
  EXPECT_FALSE(box().Visible());
  // The three answers are upper-cased and joined by a space and a separator byte.
  EXPECT_EQ(R(5),
            "A \xA7"
            "B \xA7"
            "C");

  // Reopening loads the stored answer back as one line per part.
  Run("input 5");  // the lines come back, and three Enters are needed again
  EXPECT_EQ(box().Lines(), (std::vector<std::string>{"A", "B", "C"}));
  box().SetText("");
  Type(box(), "x");
  // Ctrl+Return finishes the box whatever line count is set.
  Key(box(), Qt::Key_Return, "\r", Qt::ControlModifier);  // finishes at once
  EXPECT_FALSE(box().Visible());
  EXPECT_EQ(R(5), "X");
  Run("input 5");
  // A single Enter is one of the three needed, so the box stays open.
  Enter(box());
  EXPECT_TRUE(box().Visible());
  Run("input off");
  EXPECT_FALSE(box().Visible());
}

TEST_F(KeyboardTest, InkeyNamesTheKeyHeld) {
  // With no key held, "inkey" empties the register rather than keeping "x".
  Run("reg= 4,x\ninkey 4");
  EXPECT_EQ(R(4), "");
  Send(line(), QEvent::KeyPress, Qt::Key_Q, "q");
  Run("inkey 4");
  EXPECT_EQ(R(4), "Q");
  Send(line(), QEvent::KeyPress, Qt::Key_F5, {});
  Run("inkey 4");
  EXPECT_EQ(R(4), "F5");
  // Releasing the key clears the held state, so the next "inkey" reads empty.
  Send(line(), QEvent::KeyRelease, Qt::Key_F5, {});
  Run("inkey 4");
  EXPECT_EQ(R(4), "");
  Run("inkey 99999");
  EXPECT_TRUE(TraceHas("inkey  <--- registrador fora de faixa"));
}

TEST_F(KeyboardTest, Alignment) {
  Run("align= center");
  EXPECT_EQ(main_window->screen.settings.alignment, "center");
  // A wrong alignment is traced and the previous value stays.
  Run("align= meio");
  EXPECT_TRUE(TraceHas("align= meio <--- alinhamento incorreto"));
  EXPECT_EQ(main_window->screen.settings.alignment, "center");
}

}  // namespace
}  // namespace velora
