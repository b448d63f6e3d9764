// The view commands reach the screen through the host they run in; a host
// without one ends the run with an error that names the command.
#include "view/screen.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/trace.h"
#include "support/no_host.h"
#include "view/link_commands.h"
#include "view/photo_command.h"
#include "view/pointer.h"
#include "view/scene_commands.h"
#include "view/text_commands.h"

namespace velora {
namespace {

TEST(ScreenOf, AHostWithoutAScreenEndsTheRunNamingTheCommand) {
  CommandTable table;
  RegisterTextCommands(table);
  RegisterSceneCommands(table);
  RegisterLinkCommands(table);
  RegisterPointerCommands(table);
  RegisterPictureCommands(table);
  GameState game;
  game.registers.SetCount(10);
  ScriptState script;
  testing::NoHost host;
  TraceSink trace;
  Interpreter engine(script, game, host, table, trace);
  for (const char* line : {"msg+ texto", "refresh", "linkson", "getclick 1,2", "getfoto"}) {
    SCOPED_TRACE(line);
    script.lines.Replace({line});
    script.line_index = 0;
    try {
      engine.RunLine();
      ADD_FAILURE() << "ran without a screen";
    } catch (const PlatformError& e) {
      const std::string command = std::string(line).substr(0, std::string(line).find(' '));
      EXPECT_NE(std::string(e.what()).find("\"" + command + "\""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace velora
