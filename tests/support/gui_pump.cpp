/*
 * Holds main's pump in a global; UseGuiPump must run before GuiPump is called.
 */
#include "support/gui_pump.h"

namespace velora::testing {
namespace {
MessagePump* g_gui_pump = nullptr;
}  // namespace

void UseGuiPump(MessagePump& pump) {
  g_gui_pump = &pump;
}

MessagePump& GuiPump() {
  return *g_gui_pump;
}

}  // namespace velora::testing
