// The WAV header check, and the file rewritten to its checked chunks, which
// must read back as the same sound.
#include <cstdlib>
#include <string>

#include "platform/wave_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velora;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const WaveHeader wave = ReadWaveHeader(bytes);
  if (!wave.problem.empty()) return 0;
  const std::string kept(KeepFormatAndData(bytes, wave));
  const WaveHeader again = ReadWaveHeader(kept);
  if (!again.problem.empty() || again.format != wave.format || again.LengthMs() != wave.LengthMs())
    std::abort();
  return 0;
}
