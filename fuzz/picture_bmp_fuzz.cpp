// The BMP reader.
#include "fuzz/picture_fuzz.h"
#include "platform/picture_files.h"

// Each input is written as fuzz.bmp and decoded by DecodeBmp; PlatformError is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velora::fuzz::ReadPicture("fuzz.bmp", data, size, velora::DecodeBmp);
  return 0;
}
