#pragma once
// The toolkit's message pump, which the tests and benchmarks that create
// windows run by. Their main starts the toolkit and hands its pump in.
#include "platform/message_pump.h"

namespace velora::testing {

void UseGuiPump(MessagePump& pump);
MessagePump& GuiPump();

}  // namespace velora::testing
