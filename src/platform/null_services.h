#pragma once
// The null services together: a clock that moves only when told, silence
// (a WAV lasting its length on that clock), no network, idle timers that
// nothing drives, browsers that show nothing and a pointer put by hand.
// For tests and fuzzing.
#include <string>

#include "platform/audio.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/idle_driver.h"
#include "platform/pointer_position.h"
#include "platform/services.h"

namespace velora {

struct NullServices {
  ManualClock clock;
  NullAudio audio{&clock};
  OfflineHttp http;
  NullIdleDriver idle{clock};
  NullBrowserMaker browsers;
  PlacedPointerPosition pointer;
  Services Get(std::string game_server = "") {
    return {clock, audio, http, idle, browsers, pointer, std::move(game_server)};
  }
};

}  // namespace velora
