#pragma once
// One picture reader on the input, as a game file of that kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/bitmap.h"
#include "platform/error.h"

namespace velora::fuzz {

template <class Decode>
void ReadPicture(const std::string& name, const uint8_t* data, size_t size, Decode decode) {
  const std::string path = WriteScratchFile(name, data, size);
  Bitmap bitmap;
  try {
    decode(path, bitmap);
  } catch (const PlatformError&) {
  }
}

}  // namespace velora::fuzz
