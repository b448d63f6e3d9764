// The PNG reader. Chunk checksums are made right first, so that mutations
// reach the chunk contents instead of stopping at the checksum test.
#include <zlib.h>

#include "fuzz/picture_fuzz.h"
#include "platform/picture_files.h"

namespace {

std::string WithChunkChecksums(const uint8_t* data, size_t size) {
  std::string png(reinterpret_cast<const char*>(data), size);
  auto u8 = [&](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(png[at])); };
  size_t at = 8;  // after the signature
  while (at + 12 <= png.size()) {
    const uint32_t length = u8(at) << 24 | u8(at + 1) << 16 | u8(at + 2) << 8 | u8(at + 3);
    if (length > png.size() - at - 12) break;
    const size_t end = at + 8 + length;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    for (int i = 0; i < 4; ++i) png[end + i] = static_cast<char>(crc >> (24 - 8 * i));
    at = end + 4;
  }
  return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string png = WithChunkChecksums(data, size);
  velora::fuzz::ReadPicture("fuzz.png", reinterpret_cast<const uint8_t*>(png.data()), png.size(),
                            velora::DecodePng);
  return 0;
}
