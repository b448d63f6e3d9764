#pragma once
// WAV files whose every header field the test chooses, sound or damaged.
#include <cstdint>
#include <string>

namespace velora::testing {

// A mono 16-bit PCM WAV at 22050 Hz of a tenth of a second of silence,
// unless a field says otherwise.
struct WaveSpec {
  uint16_t format = 1;  // PCM
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint32_t byte_rate = 44100;
  uint16_t block_align = 2;
  uint16_t bits = 16;
  uint32_t data_bytes = 4410;
};

// The header alone, up to the data.
inline std::string WaveHead(const WaveSpec& spec) {
  std::string head;
  const auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) head += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  head += "RIFF";
  put(36 + spec.data_bytes, 4);
  head += "WAVEfmt ";
  put(16, 4);
  put(spec.format, 2);
  put(spec.channels, 2);
  put(spec.rate, 4);
  put(spec.byte_rate, 4);
  put(spec.block_align, 2);
  put(spec.bits, 2);
  head += "data";
  put(spec.data_bytes, 4);
  return head;
}

inline std::string WaveBytes(const WaveSpec& spec) {
  return WaveHead(spec) + std::string(spec.data_bytes, '\0');
}

}  // namespace velora::testing
