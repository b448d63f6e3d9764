// LoadPicture against the bare decoding libraries, for each format and two
// sizes, and for a 36-megapixel photo in JPEG and PNG against the libraries
// set up as the player sets them up.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <QImage>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "platform/null_services.h"
#include "platform/picture_files.h"
#include "support/fixtures.h"
#include "support/gui_pump.h"

using namespace velora;

namespace {

struct Size {
  int width, height;
};
// Index kPhoto (2) is 7360 x 4912, about 36.2 million pixels; the other two sizes are written in
// every format.
constexpr Size kSizes[] = {{640, 480}, {1920, 1080}, {7360, 4912}};
constexpr int kPhoto = 2;  // only as JPEG and PNG: what cameras and editors write

// Both globals are set in main before the benchmarks run, and the benchmarks read them from there.
velora::testing::TempDir* g_dir;
MainWindow* g_main_window;

// Name("jpg", 2) gives "pic2.jpg"; the same name is used as the label and, joined to g_dir, as the
// raw decoders' path.
std::string Name(const char* ext, int size_index) {
  return "pic" + std::to_string(size_index) + "." + ext;
}

// A picture with gradients and detail, so that the encoders have real work.
Bitmap MakePicture(Size s) {
  // Red rises with x, green with y, and blue comes from the low byte of (x ^ y) * 7. For example,
  // x = 320 of 640 gives 320 * 255 / 640 = 127.
  Bitmap b(s.width, s.height);
  for (int y = 0; y < s.height; ++y) {
    uint32_t* row = b.ScanLine(y);
    for (int x = 0; x < s.width; ++x)
      row[x] = RgbPixel(x * 255 / s.width, y * 255 / s.height, ((x ^ y) * 7) & 0xFF);
  }
  return b;
}

void WriteFixtures() {
  for (int i = 0; i <= kPhoto; ++i) {
    const Size s = kSizes[i];
    const Bitmap b = MakePicture(s);
    SaveJpeg(*g_dir / Name("jpg", i), b);
    // The samples are four bytes per pixel, taken from the colour low byte first, with a last byte
    // of 255.
    velora::testing::PngSpec png{s.width, s.height, 6, 8, {}};
    // Reserving up front avoids regrowth; the photo needs 36,152,320 * 4, about 145 MB.
    png.samples.reserve(size_t(s.width) * s.height * 4);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        const Color c = b.Pixel(x, y);
        png.samples.insert(png.samples.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 255});
      }
    velora::testing::WritePng(*g_dir / Name("png", i), png);
    // BMP and GIF stop at the two smaller sizes, so their benchmarks below register only Arg 0 and
    // Arg 1.
    if (i == kPhoto) continue;
    std::vector<uint32_t> rgb;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) rgb.push_back(b.ScanLine(y)[x] & 0xFFFFFF);
    velora::testing::WriteBmp(*g_dir / Name("bmp", i), s.width, s.height, rgb);
    std::vector<uint8_t> indexes(size_t(s.width) * s.height), palette;
    for (int k = 0; k < 256; ++k)
      palette.insert(palette.end(), {uint8_t(k), uint8_t(255 - k), uint8_t(k / 2)});
    // Each index shifts by one per row. For example, k = width, the first pixel of row 1, gives
    // (width * 31 + 1) & 0xFF.
    for (size_t k = 0; k < indexes.size(); ++k) indexes[k] = uint8_t((k * 31 + k / s.width) & 0xFF);
    velora::testing::WriteGif(*g_dir / Name("gif", i), s.width, s.height, 0, 0, s.width, s.height,
                              indexes, palette);
  }
}

void BM_LoadPicture(benchmark::State& state, const char* ext) {
  // The game is located in the same temporary folder as the fixtures, so the bare file name is
  // passed.
  const std::string name = Name(ext, static_cast<int>(state.range(0)));
  for (auto _ : state)
    g_main_window->screen.LoadPicture(name, *g_main_window->screen.controls.backdrop);
  state.SetLabel(name);
}

// ---- the bare libraries, decoding the same files into memory

void RawPng(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // EXPAND turns palette and low-depth samples into 8-bit channels, and STRIP_16 cuts 16-bit ones
  // to 8. The rows stay owned by libpng until png_destroy_read_struct.
  png_read_png(png, info, PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_STRIP_16, nullptr);
  benchmark::DoNotOptimize(png_get_rows(png, info));
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
}

void RawJpeg(const std::string& path) {
  velora::bench::RawJpegDecode(path);
}

void RawGif(const std::string& path) {
  int error;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  // DGifSlurp reads every frame; the fixtures hold one, which SavedImages[0] is.
  DGifSlurp(gif);
  benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
  DGifCloseFile(gif, &error);
}

void RawBmp(const std::string& path) {
  // A QImage built from a file name decodes it at once.
  QImage image(QString::fromStdString(path));
  benchmark::DoNotOptimize(image.constBits());
}

// The PNG library as the player drives it: straight into 32-bit rows.
void RawPngAsPlayer(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // The header must be read before the transforms are set, and png_read_update_info must follow
  // them so that the row layout reflects four bytes per pixel.
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info),
                    height = png_get_image_height(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // the fixtures' alpha is kept as it is
  png_read_update_info(png, info);
  std::vector<uint32_t> pixels(size_t(width) * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(&pixels[size_t(y) * width]);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  benchmark::DoNotOptimize(pixels.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
}

void BM_Raw(benchmark::State& state, const char* ext, void (*decode)(const std::string&)) {
  const std::string path = *g_dir / Name(ext, static_cast<int>(state.range(0)));
  for (auto _ : state) decode(path);
  // The label matches BM_LoadPicture's, so each pair lines up in the output.
  state.SetLabel(Name(ext, static_cast<int>(state.range(0))));
}

}  // namespace

// DenseRange(0, kPhoto) runs sizes 0, 1 and 2. The plain PNG decode runs only 0 and 1, while the
// as-player variant also covers the photo.
BENCHMARK_CAPTURE(BM_LoadPicture, png, "png")->DenseRange(0, kPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Raw, png, "png", RawPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Raw, png_as_player, "png", RawPngAsPlayer)
    ->DenseRange(0, kPhoto)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPicture, jpg, "jpg")->DenseRange(0, kPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Raw, jpg_as_player, "jpg", RawJpeg)
    ->DenseRange(0, kPhoto)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPicture, gif, "gif")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Raw, gif, "gif", RawGif)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPicture, bmp, "bmp")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Raw, bmp, "bmp", RawBmp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  velora::testing::TempDir dir;
  // g_dir must be set before WriteFixtures, which writes every fixture under it.
  g_dir = &dir;
  velora::testing::WriteFixtureGame(dir.path());
  NullServices services{app.Pump()};
  MainWindow main_window(GameLocation{dir.path(), "Teste"}, services.Get());
  main_window.StartGame();
  g_main_window = &main_window;
  // The fixtures are written after the game is started, and dir and main_window live until
  // RunBenchmarks returns.
  WriteFixtures();
  return velora::bench::RunBenchmarks(argc, argv);
}
