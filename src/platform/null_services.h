#pragma once
// The null services together: no messages unless a real pump is handed in,
// a clock that moves only when told, silence
// (a WAV lasting its length on that clock), no network, idle timers that
// nothing drives, browsers that show nothing, a pointer put by hand and a
// random source with a fixed seed.
// For tests and fuzzing.
#include <string>

#include "platform/audio.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/idle_driver.h"
#include "platform/message_pump.h"
#include "platform/pointer_position.h"
#include "platform/random.h"
#include "platform/services.h"

namespace velora {

struct NullServices {
  NullServices() : NullServices(null_pump) {}
  // Tests that run windows hand in the toolkit's pump.
  explicit NullServices(MessagePump& pump) : clock(pump) {}
  NullMessagePump null_pump;
  ManualClock clock;
  NullAudio audio{&clock};
  OfflineHttp http;
  NullIdleDriver idle{clock};
  NullBrowserMaker browsers;
  PlacedPointerPosition pointer;
  RandomSource random{1};
  Services Get(std::string game_server = "") {
    return {clock, audio, http, idle, browsers, pointer, random, std::move(game_server)};
  }
};

}  // namespace velora
