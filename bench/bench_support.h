#pragma once
// Shared by the benchmarks: a started fixture game without a trace, and
// the bare library decode that the player's loading is compared with.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "support/engine_fixture.h"

namespace velora::bench {

class Harness : public velora::testing::EngineTest {
 public:
  Harness() : EngineTest(/*tracing=*/false) {}
  void TestBody() override {}
  using EngineTest::dir;
  using EngineTest::form;
  using EngineTest::runner;
  using EngineTest::WriteScript;
};

inline void RawJpegDecode(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  std::vector<unsigned char> pixels(size_t(info.output_width) * info.output_height *
                                    info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + size_t(info.output_scanline) * info.output_width * info.output_components;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  benchmark::DoNotOptimize(pixels.data());
}

}  // namespace velora::bench
