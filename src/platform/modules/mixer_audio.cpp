// Audio over SDL2_mixer, built as a module of its own.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/audio.h"
#include "platform/modules/entries.h"

namespace velora {
namespace {

// General MIDI needs a sound font; Debian's fluid-soundfont-gm puts it here.
constexpr char kSoundFont[] = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kChannels = 16;

class MixerAudio final : public Audio {
 public:
  explicit MixerAudio(AudioModuleHost host) : host_(std::move(host)) {}
  ~MixerAudio() override {
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayMusic(const std::string& file, bool looping) override {
    if (!Open()) return;
    StopMusic();
    music_ = Mix_LoadMUS(file.c_str());
    if (music_ && Mix_PlayMusic(music_, looping ? -1 : 1) != 0) StopMusic();
  }
  void StopMusic() override {
    if (state_ != State::Open || !music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  bool MusicPlaying() const override {
    return state_ == State::Open && music_ && Mix_PlayingMusic();
  }
  void SetMusicVolume(int percent) override {
    if (Open()) Mix_VolumeMusic(std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100);
  }
  void PlaySound(const std::string& file) override { Start(file); }
  void PlaySoundAndWait(const std::string& file) override {
    const int channel = Start(file);
    while (channel >= 0 && Mix_Playing(channel) && host_.wait_a_moment()) continue;
  }
  void StopSounds() override {
    if (state_ == State::Open) Mix_HaltChannel(-1);
  }

 private:
  enum class State { Untried, Open, Unavailable };

  bool Open() {
    if (state_ == State::Untried) state_ = TryOpen() ? State::Open : State::Unavailable;
    return state_ == State::Open;
  }
  bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Unavailable();
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return Unavailable();
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MID);
    if (access(kSoundFont, R_OK) == 0) Mix_SetSoundFonts(kSoundFont);
    chunks_.assign(Mix_AllocateChannels(kChannels), nullptr);
    return true;
  }
  bool Unavailable() {
    if (host_.report) host_.report(std::string("no sound: ") + SDL_GetError());
    return false;
  }

  // The channel the sound plays on; -1 when it does not play (no device,
  // a file it cannot read: silence, as for a missing sound).
  int Start(const std::string& file) {
    if (!Open()) return -1;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= static_cast<int>(chunks_.size())) {
      if (channel >= 0) Mix_HaltChannel(channel);
      Mix_FreeChunk(chunk);
      return -1;
    }
    // The channel was free, so its previous sound has ended and can go.
    if (chunks_[channel]) Mix_FreeChunk(chunks_[channel]);
    chunks_[channel] = chunk;
    return channel;
  }

  AudioModuleHost host_;
  State state_ = State::Untried;
  Mix_Music* music_ = nullptr;
  std::vector<Mix_Chunk*> chunks_;  // by channel, freed when the channel is next used
};

}  // namespace

}  // namespace velora

velora::Audio* velora_make_mixer_audio(const velora::AudioModuleHost& host) {
  return new velora::MixerAudio(host);
}
