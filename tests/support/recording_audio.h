#pragma once
// An audio service that notes what it is asked to do and otherwise acts as
// the null one: a WAV lasts its length on the clock it is given.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/error.h"

namespace velora::testing {

class RecordingAudio final : public Audio {
 public:
  explicit RecordingAudio(Clock* clock = nullptr) : timing_(clock) {}
  void PlayMusic(const std::string& file) override {
    music.push_back("play " + file);
    if (file.find(".bad") != std::string::npos) throw PlatformError("not music");
    timing_.PlayMusic(file);
  }
  void ReplayMusic() override {
    music.push_back("replay");
    timing_.ReplayMusic();
  }
  void StopMusic() override {
    music.push_back("stop");
    timing_.StopMusic();
  }
  bool MusicPlaying() const override { return timing_.MusicPlaying(); }
  bool MusicAtEnd() const override { return timing_.MusicAtEnd(); }
  int MusicLeftMs() const override { return timing_.MusicLeftMs(); }
  void SetMusicVolume(int volume) override { music.push_back("volume " + std::to_string(volume)); }
  void PlaySound(const std::string& file) override { played.push_back(file); }
  void PlaySoundAndWait(const std::string& file) override {
    played.push_back(file);
    timing_.PlaySoundAndWait(file);
  }
  void StopSounds() override { played.push_back("stop"); }

  std::vector<std::string> music;   // what was asked of the music
  std::vector<std::string> played;  // the effects, and their stops

 private:
  NullAudio timing_;
};

}  // namespace velora::testing
