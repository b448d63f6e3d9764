#pragma once
// Music and sound effects. Files are paths as scripts name them.
#include <functional>
#include <memory>
#include <string>

namespace velora {

class Clock;

class Audio {
 public:
  virtual ~Audio() = default;
  // One piece of music at a time; a new one replaces it.
  virtual void PlayMusic(const std::string& file, bool looping) = 0;
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() const = 0;
  virtual void SetMusicVolume(int percent) = 0;  // 0 to 100
  // Effects play over the music and over one another.
  virtual void PlaySound(const std::string& file) = 0;
  // Returns when the sound has ended, handling events meanwhile.
  virtual void PlaySoundAndWait(const std::string& file) = 0;
  virtual void StopSounds() = 0;
};

// Silence: nothing plays and nothing waits.
class NullAudio final : public Audio {
 public:
  void PlayMusic(const std::string&, bool) override {}
  void StopMusic() override {}
  bool MusicPlaying() const override { return false; }
  void SetMusicVolume(int) override {}
  void PlaySound(const std::string&) override {}
  void PlaySoundAndWait(const std::string&) override {}
  void StopSounds() override {}
};

// The sound card through SDL2_mixer, whose module (in `module_folder`) is
// loaded and device opened on first use. Without either, or with a file it
// cannot play, it says so once through `report` and goes on silently.
std::unique_ptr<Audio> MakeMixerAudio(Clock& clock, std::function<void(const std::string&)> report,
                                      const std::string& module_folder);

}  // namespace velora
