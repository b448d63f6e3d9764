#pragma once
// A WAV file's header, read and checked before a sound library sees the
// file: the libraries trust the header, and a damaged one can crash them.
// Shared by the silent audio and the mixer's module.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velora {

struct WaveHeader {
  // Why the file cannot be trusted; empty when it can.
  std::string problem;
  uint16_t format = 0;  // 1 PCM, 3 float, 6 A-law, 7 mu-law, 2 and 0x11 ADPCM
  uint16_t channels = 0;
  uint16_t bits = 0;  // per sample
  uint32_t rate = 0;  // frames per second
  // Where the format chunk's and the data chunk's contents start in the
  // file, and how long they are; a file cut short holds less data than its
  // header declares.
  size_t format_at = 0, format_bytes = 0, data_at = 0;
  uint64_t held_bytes = 0;

  // How long the sound it holds lasts (an ADPCM one a little less); 0 for
  // a file with a problem.
  int LengthMs() const;
};

// Reads the header of the WAV file `bytes`. It can be trusted when its
// format is PCM, float, A-law, mu-law or ADPCM with the sample size that
// format has, 1 to 8 channels, 1 kHz to 384 kHz and the block size of its
// samples, and one whole format chunk comes before the data chunk.
WaveHeader ReadWaveHeader(std::string_view bytes);

// Rewrites the trusted WAV file `bytes` in place as a file of only its
// format and data chunks, with the data chunk's size what it holds, and
// returns that file (the end of `bytes`): a library then reads no chunk
// that was not checked.
std::string_view KeepFormatAndData(std::string& bytes, const WaveHeader& wave);

}  // namespace velora
