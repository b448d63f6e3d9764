#pragma once
// The game's music and sound effects: the looping flag and the idle-time
// timer that replays a looping track once it has ended.
#include <string>

#include "platform/idle_driver.h"

namespace velora {

class Audio;
class Interpreter;
struct Services;

class Sound {
 public:
  explicit Sound(const Services& services);

  Audio& audio;
  IdleDriver& idle;
  // Read when a track starts: only a track started with it on loops.
  bool looping = false;
  // Checks every 10 ms, while the program is idle and active, whether the
  // track has ended; while the track is known to play on, not before it can
  // have ended, so that a long track costs no wake-ups.
  const IdleDriver::TimerId looping_timer;
  static constexpr int kLoopingCheckMs = 10;
};

// What a sound command asks of the game it runs in.
class SoundHost {
 public:
  virtual ~SoundHost() = default;
  virtual Sound& GetSound() = 0;
};

// The sound of the game a command runs in; throws PlatformError when the
// command runs where there is none.
Sound& SoundOf(Interpreter& line);

}  // namespace velora
