#pragma once
// A started fixture game whose main script starts mini-games in the arcade.
#include <string>

#include "support/engine_fixture.h"

namespace velora::testing {

class ArcadeTest : public EngineTest {
 protected:
  ArcadeTest() : EngineTest(/*tracing=*/true) {}
  ArcadeWindow& arcade() { return main_window->arcade; }
  // Writes the mini-game "jogo.scp" and starts it from a main script with
  // "tessel" and `placement` (the arguments after the script's name).
  void RunArcade(const std::string& text, const std::string& placement = "") {
    WriteScript("jogo", text);
    Run("tessel jogo" + (placement.empty() ? "" : "," + placement));
  }
  // The screen buffer's colour at (x, y).
  Color BufferAt(int x, int y) { return arcade().screen_buffer.Pixel(x, y); }
};

}  // namespace velora::testing
