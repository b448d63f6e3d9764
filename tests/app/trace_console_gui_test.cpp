// The trace console: what it shows of a run, and a typed command run as a
// script of one line.
#include <gtest/gtest.h>

#include "app/trace_console.h"
#include "support/engine_fixture.h"

namespace velora::testing {
namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A game run with nobody reading the trace, until the console opens.
class Console : public EngineTest {
 protected:
  Console() : EngineTest(/*tracing=*/false) {}
  void Type(const std::string& text) {
    console.command.SetText(text);
    KeyEvent enter{vk::kEnter, "\r"};
    console.command.on_key_press(enter);
  }
  TraceConsole console{*main_window, *runner, trace};
};

TEST_F(Console, ShowsTheTraceTheScriptAndTheRegistersOnceOpen) {
  Run("reg= 5,antes");
  console.Show();
  EXPECT_TRUE(Has(console.registers_view.Text(), "5 = antes"));
  Run("reg= 5,abc\nreg= 7,sete");
  console.Refresh();
  EXPECT_FALSE(Has(console.trace_view.Text(), "antes"));  // before it opened
  EXPECT_TRUE(Has(console.trace_view.Text(), "reg= 5,abc"));
  EXPECT_TRUE(Has(console.registers_view.Text(), "7 = sete"));
  EXPECT_TRUE(Has(console.where.Text(), "script: t"));

  console.Hide();
  Run("reg= 5,depois");
  console.Refresh();
  EXPECT_FALSE(Has(console.trace_view.Text(), "depois"));
}

TEST_F(Console, ATypedCommandRunsAsAOneLineScript) {
  console.Show();
  Type("reg= 6,digitado");
  EXPECT_EQ(R(6), "digitado");
  console.Refresh();
  EXPECT_TRUE(Has(console.trace_view.Text(), "reg= 6,digitado"));
  EXPECT_EQ(console.command.Text(), "");
  // A mistyped word is the trace's business, not an error.
  Type("nada disso");
  EXPECT_TRUE(errors.empty());
  // The game's own scripts run as before.
  Run("reg= 6,jogo");
  EXPECT_EQ(R(6), "jogo");
}

TEST_F(Console, FTwelveInTheGameWindowOpensAndClosesIt) {
  main_window->screen.keyboard.on_console_key = [this] { console.Toggle(); };
  KeyEvent f12{vk::kF12, ""};
  main_window->screen.window.on_any_key_down(f12);
  EXPECT_TRUE(console.Shown());
  main_window->screen.window.on_any_key_down(f12);
  EXPECT_FALSE(console.Shown());
}

}  // namespace
}  // namespace velora::testing
