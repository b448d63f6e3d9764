// The sound card's back end, loaded from its module when a sound or music
// first needs it.
#include <memory>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/modules/entries.h"
#include "platform/shared_module.h"

namespace velora {
namespace {

// Forwards every call to the mixer back end once it is loaded; until then, and after a failed
// load, a NullAudio without a clock answers.
class AudioModule final : public Audio {
 public:
  AudioModule(Clock& clock, std::function<void(const std::string&)> report, std::string folder)
      : clock_(clock), report_(std::move(report)), folder_(std::move(folder)) {}

  // Only the play calls load the module; the others go to whichever Audio is current.
  void PlayMusic(const std::string& file) override { Loaded().PlayMusic(ResolveGamePath(file)); }
  void ReplayMusic() override { Current().ReplayMusic(); }
  void StopMusic() override { Current().StopMusic(); }
  bool MusicPlaying() const override { return Current().MusicPlaying(); }
  bool MusicAtEnd() const override { return Current().MusicAtEnd(); }
  int MusicLeftMs() const override { return Current().MusicLeftMs(); }
  void SetMusicVolume(int volume) override { Current().SetMusicVolume(volume); }
  void PlaySound(const std::string& file) override {
    // An empty name returns before loading, so it never triggers the load.
    if (!file.empty()) Loaded().PlaySound(ResolveGamePath(file));
  }
  void PlaySoundAndWait(const std::string& file) override {
    if (!file.empty()) Loaded().PlaySoundAndWait(ResolveGamePath(file));
  }
  void StopSounds() override { Current().StopSounds(); }

 private:
  // Before the module is loaded nothing can be open or playing, so stopping
  // and asking do not load it.
  Audio& Current() const { return backend_ ? *backend_ : silence_; }

  Audio& Loaded() {
    // Loading is tried once: after a failure every call stays silent and the report is made only
    // once.
    if (!tried_) {
      tried_ = true;
      backend_ = Load();
    }
    return Current();
  }

  std::unique_ptr<Audio> Load() {
    decltype(&velora_make_mixer_audio) make = nullptr;
    try {
      // A PlatformError from FindModuleEntry becomes one report and silence instead of an error to
      // the script.
      make = reinterpret_cast<decltype(make)>(
          FindModuleEntry(folder_ + "/" + kAudioModule, "velora_make_mixer_audio"));
    } catch (const PlatformError& error) {
      if (report_) report_(std::string("no sound: ") + error.what());
      return nullptr;
    }
    AudioModuleHost host;
    host.report = report_;
    // Given to the back end for its waits: each call pumps messages and sleeps 5 ms, and returns
    // false once a quit is requested.
    host.wait_a_moment = [&clock = clock_] {
      if (clock.Messages().QuitRequested()) return false;
      clock.Messages().Pump();
      clock.Sleep(5);
      return true;
    };
    return std::unique_ptr<Audio>(make(host));
  }

  Clock& clock_;
  std::function<void(const std::string&)> report_;
  std::string folder_;
  bool tried_ = false;
  std::unique_ptr<Audio> backend_;
  // Mutable so that the const Current() can hand it out as a non-const Audio.
  mutable NullAudio silence_;
};

}  // namespace

// Loads nothing yet: the module is first looked for on the first play.
std::unique_ptr<Audio> MakeMixerAudio(Clock& clock, std::function<void(const std::string&)> report,
                                      const std::string& module_folder) {
  return std::make_unique<AudioModule>(clock, std::move(report), module_folder);
}

}  // namespace velora
