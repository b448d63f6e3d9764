#include "platform/audio.h"

#include <fstream>

#include "platform/clock.h"
#include "platform/files.h"

namespace velora {
namespace {

uint32_t Little(const char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

int WaveLengthMs(const std::string& path) {
  std::ifstream in(ResolveGamePath(path), std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE")
    return 0;
  uint32_t bytes_per_second = 0;
  char head[8];
  // Chunks in any order; the data chunk's size over the format's byte rate.
  while (in.read(head, 8)) {
    const std::string id(head, 4);
    const uint32_t size = Little(head + 4, 4);
    if (id == "fmt ") {
      char format[16];
      if (size < 16 || !in.read(format, 16)) return 0;
      bytes_per_second = Little(format + 8, 4);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      return bytes_per_second ? static_cast<int>(uint64_t{size} * 1000 / bytes_per_second) : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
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
