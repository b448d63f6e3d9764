// Starting other programs from a script: a program that cannot be started is
// neither waited for nor an error of the run; the trace says why.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace velora {
namespace {

using ProgramCommands = testing::EngineTest;

TEST_F(ProgramCommands, AProgramThatCannotStartIsNotedAndTheRunGoesOn) {
  const std::string missing = dir / "nada/programa";
  for (const std::string command : {"executar", "execute", "executar#", "execute#"}) {
    errors.clear();
    Run("reg= 1,antes\n" + command + " " + missing + ",-x\nreg= 1,depois");
    EXPECT_EQ(R(1), "depois") << command;
    EXPECT_TRUE(errors.empty()) << command << ": " << errors.front();
    EXPECT_TRUE(TraceHas("   1: " + command + "  <--- Cannot start \"" + missing + "\"."))
        << command;
  }
}

}  // namespace
}  // namespace velora
