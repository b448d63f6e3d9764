#include "platform/wave_header.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace velora {
namespace {

constexpr uint16_t kPcm = 1, kMsAdpcm = 2, kFloat = 3, kALaw = 6, kMuLaw = 7, kImaAdpcm = 0x11,
                   kExtensible = 0xFFFE;
constexpr uint16_t kMostChannels = 8;
constexpr uint32_t kLeastRate = 1000, kMostRate = 384000;

uint32_t Little(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutLittle(char* out, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) out[i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

bool IsAdpcm(uint16_t format) {
  return format == kMsAdpcm || format == kImaAdpcm;
}

// The sample sizes each format comes in.
bool BitsFit(uint16_t format, uint16_t bits) {
  switch (format) {
    case kPcm:
      return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kFloat:
      return bits == 32 || bits == 64;
    case kALaw:
    case kMuLaw:
      return bits == 8;
    default:
      return IsAdpcm(format) && bits == 4;
  }
}

// Takes the format from a format chunk's contents; the problem with it, if any.
std::string ReadFormat(std::string_view chunk, WaveHeader& wave) {
  if (chunk.size() < 16) return "format chunk too short";
  wave.format = static_cast<uint16_t>(Little(chunk, 0, 2));
  wave.channels = static_cast<uint16_t>(Little(chunk, 2, 2));
  wave.rate = Little(chunk, 4, 4);
  const uint32_t block_align = Little(chunk, 12, 2);
  wave.bits = static_cast<uint16_t>(Little(chunk, 14, 2));
  if (wave.format == kExtensible) {
    // The format proper is the first two bytes of the sub-format.
    if (chunk.size() < 40) return "format chunk too short";
    wave.format = static_cast<uint16_t>(Little(chunk, 24, 2));
  }
  if (!BitsFit(wave.format, wave.bits))
    return "format " + std::to_string(wave.format) + " with " + std::to_string(wave.bits) + " bits";
  if (wave.channels < 1 || wave.channels > kMostChannels)
    return std::to_string(wave.channels) + " channels";
  if (wave.rate < kLeastRate || wave.rate > kMostRate)
    return "sample rate " + std::to_string(wave.rate);
  // An ADPCM block also holds a header for each channel; its decoder checks
  // the size.
  const bool block_fits =
      IsAdpcm(wave.format) ? block_align > 0 : block_align == wave.channels * wave.bits / 8u;
  if (!block_fits) return "block align " + std::to_string(block_align);
  return "";
}

}  // namespace

int WaveHeader::LengthMs() const {
  if (!problem.empty()) return 0;
  const uint64_t frames = held_bytes * 8 / (uint64_t{bits} * channels);
  return static_cast<int>(std::min<uint64_t>(frames * 1000 / rate, INT_MAX));
}

WaveHeader ReadWaveHeader(std::string_view bytes) {
  WaveHeader wave;
  const auto refuse = [&](std::string problem) {
    wave.problem = std::move(problem);
    return wave;
  };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return refuse("not a WAV file");
  // Chunks in any order, each padded to an even size, up to the data.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const uint32_t size = Little(bytes, at + 4, 4);
    const size_t contents = at + 8;
    if (id == "fmt ") {
      if (wave.format_at) return refuse("two format chunks");
      if (bytes.size() - contents < size) return refuse("format chunk cut short");
      if (std::string problem = ReadFormat(bytes.substr(contents, size), wave); !problem.empty())
        return refuse(std::move(problem));
      wave.format_at = contents;
      wave.format_bytes = size;
    } else if (id == "data") {
      if (!wave.format_at) return refuse("data before the format");
      wave.data_at = contents;
      wave.held_bytes = std::min<uint64_t>(size, bytes.size() - contents);
      return wave;
    }
    at = contents + uint64_t{size} + (size & 1);
  }
  return refuse("no data chunk");
}

std::string_view KeepFormatAndData(std::string& bytes, const WaveHeader& wave) {
  const size_t padded_format = wave.format_bytes + (wave.format_bytes & 1);
  // The format chunk came before the data, after the file's own header, so
  // the new header fits in front of the data and the format moves on, never
  // back over itself.
  const size_t start = wave.data_at - 8 - padded_format - 8 - 12;
  char* out = bytes.data() + start;
  std::memmove(out + 20, bytes.data() + wave.format_at, wave.format_bytes);
  if (padded_format > wave.format_bytes) out[20 + wave.format_bytes] = '\0';
  std::memcpy(out, "RIFF", 4);
  PutLittle(out + 4, static_cast<uint32_t>(4 + 8 + padded_format + 8 + wave.held_bytes), 4);
  std::memcpy(out + 8, "WAVEfmt ", 8);
  PutLittle(out + 16, static_cast<uint32_t>(wave.format_bytes), 4);
  char* data_head = out + 20 + padded_format;
  std::memcpy(data_head, "data", 4);
  PutLittle(data_head + 4, static_cast<uint32_t>(wave.held_bytes), 4);
  return std::string_view(bytes).substr(start, wave.data_at + wave.held_bytes - start);
}

}  // namespace velora
