#include "platform/audio.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/regular_file.h"
#include "platform/wave_header.h"

namespace velora {

int WaveLengthMs(const std::string& path) {
  std::string why;
  const auto bytes = ReadRegularFile(ResolveGamePath(path), kMostMusicFileBytes, why);
  return bytes ? ReadWaveHeader(*bytes).LengthMs() : 0;
}

uint64_t NullAudio::Now() const {
  return clock_ ? clock_->Now() : 0;
}

std::string NullAudio::PlayMusic(const std::string& file) {
  music_ = file;
  ReplayMusic();
  return "";
}

void NullAudio::ReplayMusic() {
  if (music_.empty() || !clock_) return;
  music_stopped_ = false;
  music_ends_ = Now() + static_cast<uint64_t>(WaveLengthMs(music_));
}

bool NullAudio::MusicPlaying() const {
  return !music_stopped_ && Now() < music_ends_;
}

bool NullAudio::MusicAtEnd() const {
  return !music_stopped_ && Now() >= music_ends_;
}

int NullAudio::MusicLeftMs() const {
  return MusicPlaying() ? static_cast<int>(music_ends_ - Now()) : 0;
}

void NullAudio::PlaySoundAndWait(const std::string& file) {
  if (clock_) clock_->Sleep(WaveLengthMs(file));
}

}  // namespace velora
