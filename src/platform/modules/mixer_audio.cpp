// Audio over SDL2_mixer, built as a module of its own. Every call into the
// mixer is made on the module's own thread, so that opening the device and
// decoding effects never hold up the interface; music decodes as it plays,
// on the device's thread.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/audio.h"
#include "platform/error.h"
#include "platform/modules/entries.h"
#include "platform/regular_file.h"
#include "platform/wave_header.h"

namespace velora {
namespace {

// General MIDI needs a sound font; Debian's fluid-soundfont-gm puts it here.
constexpr char kSoundFont[] = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kChannels = 16;
// Frames the device asks for at a time: at 44.1 kHz about 12 ms, which
// bounds how late a click is heard.
constexpr int kDeviceFrames = 512;

// The kind of music the file's first bytes tell: MIDI, WAV, OGG or MP3, or
// none. The mixer would take anything named ".mid" for music and play
// silence.
Mix_MusicType MusicType(std::string_view bytes) {
  const auto has = [&](std::string_view magic, size_t at = 0) {
    return bytes.size() >= at + magic.size() && bytes.substr(at, magic.size()) == magic;
  };
  const auto byte = [&](size_t i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0; };
  if (has("MThd") || (has("RIFF") && has("RMID", 8))) return MUS_MID;
  if (has("RIFF") && has("WAVE", 8)) return MUS_WAV;
  if (has("OggS")) return MUS_OGG;
  if (has("ID3") || (byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0)) return MUS_MP3;
  return MUS_NONE;
}

// The mixer reads from memory what we read and checked: the file cannot
// change in between, and a WAV comes with no chunk but the ones checked.
SDL_RWops* MemoryOf(std::string_view bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The thread every mixer call is made on, taking jobs in the order given.
class MixerThread {
 public:
  MixerThread() : thread_([this] { Work(); }) {}
  ~MixerThread() {
    {
      const std::lock_guard lock(mutex_);
      quitting_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void Post(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  // Forgets the jobs not started yet.
  void DropWaiting() {
    const std::lock_guard lock(mutex_);
    jobs_.clear();
  }
  // Runs `job` there and returns what it returns, or throws here what it
  // threw there.
  template <class Job>
  auto Call(Job job) -> decltype(job()) {
    using Result = decltype(job());
    std::promise<Result> done;
    auto result = done.get_future();
    Post([&] {
      try {
        if constexpr (std::is_void_v<Result>) {
          job();
          done.set_value();
        } else {
          done.set_value(job());
        }
      } catch (...) {
        done.set_exception(std::current_exception());
      }
    });
    return result.get();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quitting_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      const std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool quitting_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

// What lives on the mixer thread: the device, the music and the effects.
class Mixer {
 public:
  ~Mixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    FreeMusic();
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Throws PlatformError when the device cannot be opened.
  void Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw PlatformError(SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kDeviceFrames) != 0) {
      const PlatformError error(SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw error;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MID);
    if (access(kSoundFont, R_OK) == 0) Mix_SetSoundFonts(kSoundFont);
    chunks_.assign(Mix_AllocateChannels(kChannels), nullptr);
    open_ = true;
  }
  // Throws PlatformError saying why the music cannot play; none is open then.
  void OpenMusic(const std::string& file) {
    FreeMusic();
    std::string bytes = ReadRegularFile(file, kMostMusicFileBytes);
    const Mix_MusicType type = MusicType(bytes);
    if (type == MUS_NONE) throw PlatformError("not a music file: " + file);
    music_bytes_ = std::move(bytes);
    std::string_view music = music_bytes_;
    if (type == MUS_WAV) {
      const WaveHeader wave = ReadWaveHeader(music_bytes_);
      if (!wave.problem.empty()) FailMusic(file + ": " + wave.problem);
      // Its data chunk's size becomes what it holds: one cut short ends
      // where its data does, not where its header said.
      music = KeepFormatAndData(music_bytes_, wave);
    }
    music_ = Mix_LoadMUSType_RW(MemoryOf(music), type, /*freesrc=*/1);
    if (!music_) FailMusic(Mix_GetError());
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    if (!StartMusic()) FailMusic(Mix_GetError());
  }
  bool StartMusic() { return music_ && Mix_PlayMusic(music_, 1) == 0; }
  int MusicLeftMs() const {
    if (!music_ || !Mix_PlayingMusic()) return 0;
    const double length = Mix_MusicDuration(music_);
    const double position = Mix_GetMusicPosition(music_);
    if (length <= 0 || position < 0 || position >= length) return 0;
    return static_cast<int>((length - position) * 1000);
  }
  // The channel the sound plays on; -1 when it does not play (a file that
  // is not a sound WAV is silence, as a missing one is).
  int StartSound(const std::string& file) {
    std::string bytes;
    try {
      bytes = ReadRegularFile(file, kMostSoundFileBytes);
    } catch (const PlatformError&) {
      return -1;
    }
    const WaveHeader wave = ReadWaveHeader(bytes);
    if (!wave.problem.empty() || wave.LengthMs() > kLongestSoundMs) return -1;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(MemoryOf(KeepFormatAndData(bytes, wave)), /*freesrc=*/1);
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

 private:
  [[noreturn]] void FailMusic(const std::string& why) {
    FreeMusic();
    throw PlatformError(why);
  }
  void FreeMusic() {
    if (music_) {
      Mix_HaltMusic();
      Mix_FreeMusic(music_);
      music_ = nullptr;
    }
    std::string().swap(music_bytes_);  // gives the memory back, as clear() does not
  }
  bool open_ = false;
  Mix_Music* music_ = nullptr;
  std::string music_bytes_;         // what the music plays from, while it is open
  std::vector<Mix_Chunk*> chunks_;  // by channel, freed when the channel is next used
};

class MixerAudio final : public Audio {
 public:
  explicit MixerAudio(AudioModuleHost host) : host_(std::move(host)) {}
  ~MixerAudio() override {
    // The sounds a game queued are not waited for when the player ends.
    thread_.DropWaiting();
    thread_.Call([this] {
      mixer_.reset();
      return 0;
    });
  }

  void PlayMusic(const std::string& file) override {
    if (!Open()) return;
    music_open_ = false;
    music_stopped_ = false;
    thread_.Call([&] { mixer_->OpenMusic(file); });
    music_open_ = true;
  }
  void ReplayMusic() override {
    if (!music_open_) return;
    music_stopped_ = false;
    thread_.Call([this] { return mixer_->StartMusic(); });
  }
  void StopMusic() override {
    if (!music_open_) return;
    music_stopped_ = true;
    thread_.Call([] { return Mix_HaltMusic(); });
  }
  bool MusicPlaying() const override {
    return music_open_ && !music_stopped_ && Mix_PlayingMusic();
  }
  bool MusicAtEnd() const override { return music_open_ && !music_stopped_ && !Mix_PlayingMusic(); }
  int MusicLeftMs() const override {
    if (!music_open_ || music_stopped_) return 0;
    return thread_.Call([this] { return mixer_->MusicLeftMs(); });
  }
  void SetMusicVolume(int volume) override {
    if (!music_open_) return;
    const int mixer_volume = std::clamp(volume, 0, 1000) * MIX_MAX_VOLUME / 1000;
    thread_.Call([mixer_volume] { return Mix_VolumeMusic(mixer_volume); });
  }
  void PlaySound(const std::string& file) override {
    if (Open()) thread_.Post([this, file] { mixer_->StartSound(file); });
  }
  void PlaySoundAndWait(const std::string& file) override {
    if (!Open()) return;
    auto started = std::make_shared<std::promise<int>>();
    std::future<int> channel = started->get_future();
    thread_.Post([this, file, started] { started->set_value(mixer_->StartSound(file)); });
    // The window keeps painting while the sound is read and while it plays.
    while (channel.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      if (!host_.wait_a_moment()) return;
    const int playing = channel.get();
    while (playing >= 0 && Mix_Playing(playing) && host_.wait_a_moment()) continue;
  }
  void StopSounds() override {
    if (state_ == State::Open) thread_.Post([] { Mix_HaltChannel(-1); });
  }

 private:
  enum class State { Untried, Open, Unavailable };

  bool Open() {
    if (state_ != State::Untried) return state_ == State::Open;
    try {
      thread_.Call([this] {
        mixer_ = std::make_unique<Mixer>();
        mixer_->Open();
      });
      state_ = State::Open;
    } catch (const PlatformError& error) {
      state_ = State::Unavailable;
      if (host_.report) host_.report(std::string("no sound: ") + error.what());
    }
    return state_ == State::Open;
  }

  AudioModuleHost host_;
  State state_ = State::Untried;
  bool music_open_ = false, music_stopped_ = false;
  mutable MixerThread thread_;
  std::unique_ptr<Mixer> mixer_;  // made, used and freed on the mixer thread
};

}  // namespace

}  // namespace velora

velora::Audio* velora_make_mixer_audio(const velora::AudioModuleHost& host) {
  return new velora::MixerAudio(host);
}
