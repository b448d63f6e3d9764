#pragma once
// Music and sound effects. Files are paths as scripts name them: "\" and
// letter case as on Windows. Opening, decoding and playing happen off the
// interface thread; only a sound played to its end is waited for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace velora {

class Clock;

// Sound files are read whole before they play, and only regular files up to
// these sizes: a pipe, a device or a huge file is silence (or, as music, an
// error), never a hang.
inline constexpr uint64_t kMostSoundFileBytes = uint64_t{64} << 20;
inline constexpr uint64_t kMostMusicFileBytes = uint64_t{256} << 20;
// An effect is decoded whole for the device, about 10 MiB a minute; a
// longer one is silence.
inline constexpr int kLongestSoundMs = 10 * 60 * 1000;

class Audio {
 public:
  virtual ~Audio() = default;
  // One piece of music at a time: opens `file` in place of the one open
  // (closed first, whatever comes) and plays it from its start. Throws
  // PlatformError saying why when it cannot play; with no sound at all it
  // plays nothing and says nothing.
  virtual void PlayMusic(const std::string& file) = 0;
  // The open music again from its start.
  virtual void ReplayMusic() = 0;
  // Stops the music; it stays open.
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() const = 0;
  // The open music has played to its end (and was not stopped).
  virtual bool MusicAtEnd() const = 0;
  // How long the music playing has still to play, at least; 0 when it is
  // not playing or its length is not known.
  virtual int MusicLeftMs() const = 0;
  // 0 to 1000, for the open music until the next one opens at full volume;
  // with none open nothing changes.
  virtual void SetMusicVolume(int volume) = 0;
  // Effects are WAV files, as the Windows wave player's were. They play
  // over the music and over one another; an empty name plays nothing.
  virtual void PlaySound(const std::string& file) = 0;
  // Returns when the sound has ended, handling events meanwhile.
  virtual void PlaySoundAndWait(const std::string& file) = 0;
  virtual void StopSounds() = 0;
};

// Silence. With a clock, a WAV file "plays" for its length on that clock,
// music and waited-for sounds alike, so that timing can be tested; without
// one nothing takes time.
class NullAudio final : public Audio {
 public:
  explicit NullAudio(Clock* clock = nullptr) : clock_(clock) {}
  void PlayMusic(const std::string& file) override;
  void ReplayMusic() override;
  void StopMusic() override { music_stopped_ = true; }
  bool MusicPlaying() const override;
  bool MusicAtEnd() const override;
  int MusicLeftMs() const override;
  void SetMusicVolume(int) override {}
  void PlaySound(const std::string&) override {}
  void PlaySoundAndWait(const std::string& file) override;
  void StopSounds() override {}

 private:
  uint64_t Now() const;
  Clock* clock_;
  std::string music_;
  bool music_stopped_ = true;
  uint64_t music_ends_ = 0;
};

// The length of a WAV file in milliseconds from its header; 0 for a file
// that is missing, not one or not to be trusted.
int WaveLengthMs(const std::string& path);

// The sound card through SDL2_mixer, whose module (in `module_folder`) is
// loaded and device opened on first use. Without either it says so once
// through `report` and goes on silently.
std::unique_ptr<Audio> MakeMixerAudio(Clock& clock, std::function<void(const std::string&)> report,
                                      const std::string& module_folder);

}  // namespace velora
