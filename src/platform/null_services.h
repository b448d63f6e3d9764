#pragma once
// The null services together: a clock that moves only when told, silence,
// no network, idle timers that nothing drives and a pointer put by hand.
// For tests and fuzzing.
#include <string>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/idle_driver.h"
#include "platform/pointer_position.h"
#include "platform/services.h"

namespace velora {

struct NullServices {
  ManualClock clock;
  NullAudio audio;
  OfflineHttp http;
  NullIdleDriver idle{clock};
  PlacedPointerPosition pointer;
  Services Get(std::string game_server = "") {
    return {clock, audio, http, idle, pointer, std::move(game_server)};
  }
};

}  // namespace velora
