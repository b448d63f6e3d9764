#pragma once
// Shared by the benchmarks: a started fixture game without a trace, and
// the bare library decode and file write that the player's loading and
// saving are compared with.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/application.h"
#include "support/engine_fixture.h"
#include "support/fixtures.h"
#include "support/gui_pump.h"

namespace velora::bench {

// The toolkit a benchmark program runs on: offscreen unless the environment
// names a platform, its events pumped for the harness.
class BenchApplication {
 public:
  BenchApplication(int& argc, char** argv)
      : app_((setenv("QT_QPA_PLATFORM", "offscreen", 0), argc), argv) {
    velora::testing::UseGuiPump(app_.Pump());
  }
  auto& Pump() { return app_.Pump(); }

 private:
  velora::Application app_;
};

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

struct RawPicture {
  std::vector<uint32_t> pixels;  // 0xFFRRGGBB, a row after the other
  int width = 0, height = 0;
};

// The library as the player drives it: the file read into memory, decoded
// from there straight into 32-bit rows.
inline RawPicture RawJpegDecode(const std::string& path) {
  const std::string bytes = velora::testing::ReadBytes(path);
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  RawPicture picture;
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  std::vector<uint32_t>& pixels = picture.pixels;
  pixels.resize(size_t(info.output_width) * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        reinterpret_cast<JSAMPROW>(&pixels[size_t(info.output_scanline) * info.output_width]);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  benchmark::DoNotOptimize(pixels.data());
  return picture;
}

// A file written as the player saves one, with nothing of the player's: a
// temporary beside it renamed over it, flushed to the disk with its folder
// when `flushed`. False when a step fails.
inline bool RawSave(const std::filesystem::path& file, const std::string& bytes, bool flushed) {
  const std::string temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                 (!flushed || ::fsync(fd) == 0);
  written = ::close(fd) == 0 && written;
  if (!written || std::rename(temp.c_str(), file.c_str()) != 0) return false;
  if (!flushed) return true;
  const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool synced = ::fsync(folder) == 0;
  return ::close(folder) == 0 && synced;
}

}  // namespace velora::bench
