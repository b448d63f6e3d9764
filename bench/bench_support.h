#pragma once
// Shared by the benchmarks: a started fixture game without a trace, and
// the bare library decode that the player's loading is compared with.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/fixtures.h"

namespace velora::bench {

// The window is shown, so that presenting a picture really paints, as it
// does for a player.
class Harness : public velora::testing::EngineTest {
 public:
  Harness() : EngineTest(/*tracing=*/false) { main_window->screen.window.Show(); }
  void TestBody() override {}
  using EngineTest::dir;
  using EngineTest::main_window;
  using EngineTest::runner;
  using EngineTest::WriteScript;
};

// The library as the player drives it: the file read into memory, decoded
// from there straight into 32-bit rows.
inline void RawJpegDecode(const std::string& path) {
  const std::string bytes = velora::testing::ReadBytes(path);
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  std::vector<uint32_t> pixels(size_t(info.output_width) * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        reinterpret_cast<JSAMPROW>(&pixels[size_t(info.output_scanline) * info.output_width]);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  benchmark::DoNotOptimize(pixels.data());
}

}  // namespace velora::bench
