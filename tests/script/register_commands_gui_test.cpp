// What the register commands leave that goes through the main window: the
// text markers as the screen replaces them, and the save a run's end makes.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;

using RegisterCommands = EngineTest;

TEST_F(RegisterCommands, TextsHaveTheirMarkersReplaced) {
  const struct {
    const char* script;
    int reg;
    const char* value;
  } cases[] = {
      {"reg= 1,a\nreg$ 1,b^c~d", 1, "ab,c d"},
      {"reg= 1,a\nconcat 1,x\xA7y", 1, "ax\r\ny"},
      {"regtxt= 3,'a~b\nc'", 3, "a b c"},
  };
  for (const auto& c : cases) {
    main_window->game.registers.Reset(20);
    errors.clear();
    Run(c.script);
    EXPECT_EQ(R(c.reg), c.value) << c.script;
    EXPECT_TRUE(errors.empty()) << c.script << ": " << errors[0];
  }
}

TEST_F(RegisterCommands, UnguardedErrorsEndTheRun) {
  const char* scripts[] = {
      "reg= 1,5\nreg/ 1,0\nreg= 2,after", "reg= 1,-2147483648\nreg/ 1,-1\nreg= 2,after",
      "reg= 1,0\nreg: 1,0\nreg= 2,after", "reg= 1,abc\nif> 1,3,reg=,2,x\nreg= 2,after"};
  for (const char* script : scripts) {
    errors.clear();
    main_window->game.registers.Reset(20);
    testing::WriteBytes(dir / "Teste.rgs", "saved\r\n");
    Run(script);
    EXPECT_EQ(errors.size(), 1u) << script;
    EXPECT_EQ(R(2), "") << script;
    EXPECT_EQ(testing::ReadBytes(dir / "Teste.rgs"), "saved\r\n") << "no save after an error";
    EXPECT_FALSE(main_window->script.running);
  }
}

}  // namespace
}  // namespace velora
