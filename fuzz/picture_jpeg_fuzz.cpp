// The JPEG reader.
#include "fuzz/picture_fuzz.h"
#include "platform/picture_files.h"

// Each input is written as fuzz.jpg and decoded by DecodeJpeg; PlatformError is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velora::fuzz::ReadPicture("fuzz.jpg", data, size, velora::DecodeJpeg);
  return 0;
}
