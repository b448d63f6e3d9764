/*
 * Builds the sound state over the platform audio and registers its looping timer. The timer's
 * check replays the track when looping is on and the track has ended.
 */
#include "sound/sound.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/services.h"
#include "script/interpreter.h"

namespace velora {

Sound::Sound(const Services& services)
    : audio(services.audio),
      idle(services.idle),
      looping_timer(services.idle.Add(kLoopingCheckMs, /*only_while_active=*/true, [this] {
        if (looping && audio.MusicAtEnd()) audio.ReplayMusic();
        // With 90 s of the track left, the next check waits 90000 ms.
        idle.SetInterval(looping_timer, std::max(kLoopingCheckMs, audio.MusicLeftMs()));
      })) {}

Sound& SoundOf(Interpreter& line) {
  return HostPart<SoundHost>(line, "sound").GetSound();
}

}  // namespace velora
