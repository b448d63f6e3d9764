// A mini-game's frame as a game draws it, run by the arcade's interpreter in
// its shown window: a 760 x 420 scrolled background ("fundo"), 200 tiles of
// a tile map, 20 animated sprites, 19 collision tests between them and
// "refresh". Beside it, in the same run: the same frame without "refresh",
// "refresh" alone, and a memcpy of the frame's 760 x 420 x 4 bytes. Frames
// are counted by the script as it draws them.
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "platform/files.h"
#include "support/gui_pump.h"

namespace {

using velora::Bitmap;
using velora::Color;
using velora::bench::Harness;

constexpr int kWidth = 760, kHeight = 420;
constexpr int kFramesPerRun = 200;
constexpr int kSprites = 20;

Harness* g;

velora::ArcadeWindow& Arcade() {
  return g->main_window->arcade;
}

// One frame's lines; the loop around them counts frames in register 1.
std::string FrameLines(bool pieces, bool present) {
  std::string lines;
  if (pieces) {
    lines += "fundo fundo.bmp,0,0,760,420,#2,0\ntilemap 0,0,20,10\n";
    // Odd sprites move right, even ones left, so boxes meet and part.
    for (int i = 1; i <= kSprites; ++i)
      lines += "sprite s" + std::to_string(i) + ",#" + (i % 2 ? "2" : "3") + "," +
               std::to_string(170 + 12 * i) + "\n";
    for (int i = 2; i <= kSprites; ++i)
      lines += "collsprite s1,s" + std::to_string(i) + ",c" + std::to_string(i) + "\n:c" +
               std::to_string(i) + "\n";
  }
  if (present) lines += "refresh\n";
  return lines;
}

std::string GameScript(bool pieces, bool present) {
  std::string script = "defplot 16,16\ntilemap mapa.tlm,tiles.bmp\n";
  for (int i = 1; i <= kSprites; ++i)
    script += "loadsprite s" + std::to_string(i) + ",nave.bmp,4,2,2,28,28,2\n";
  script += "reg= 1,0\nreg= 2,0\nreg= 3,700\n:frame\nreg+ 2,1\nreg- 3,1\nifreg< 2,700,draw\n";
  script += "reg= 2,0\nreg= 3,700\n:draw\n" + FrameLines(pieces, present);
  script += "reg+ 1,1\nifreg< 1," + std::to_string(kFramesPerRun) + ",frame\n";
  return script;
}

// Each iteration is one run of the mini-game: kFramesPerRun frames.
void RunFrames(benchmark::State& state, bool pieces, bool present) {
  g->WriteScript("jogo", GameScript(pieces, present));
  g->WriteScript("t", "tessel jogo");
  int64_t frames = 0;
  for (auto _ : state) {
    g->runner->RunRequest("t", -1);
    frames += std::stoi(g->main_window->game.registers.Value(1));
  }
  velora::testing::GuiPump().Pump();
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["frames"] = double(frames);
  // What the window shows at the end: the last frame of the buffer.
  const Bitmap shown = Arcade().screen_image.Grab();
  const Bitmap& buffer = Arcade().screen_buffer;
  state.counters["shows_buffer"] = shown.Width() == kWidth && shown.Height() == kHeight &&
                                   shown.Pixel(100, 50) == buffer.Pixel(100, 50) &&
                                   shown.Pixel(500, 300) == buffer.Pixel(500, 300);
}

void BM_ArcadeFrame(benchmark::State& state) {
  RunFrames(state, true, true);
}
void BM_ArcadeFrameWithoutRefresh(benchmark::State& state) {
  RunFrames(state, true, false);
}
void BM_ArcadeRefreshAlone(benchmark::State& state) {
  RunFrames(state, false, true);
}

void BM_MemcpyOfTheFrame(benchmark::State& state) {
  std::vector<uint32_t> from(size_t{kWidth} * kHeight, 0xFF336699), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void WritePicture(const std::string& name, int width, int height, Color (*colour)(int, int)) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour(x, y));
  picture.SaveBmp(g->dir / name);
}

void WriteGameFiles() {
  // A background twice the window's width, with detail, scrolled across.
  WritePicture("fundo.bmp", 2 * kWidth, kHeight, [](int x, int y) {
    return Color((x * 255 / (2 * kWidth)) | (y * 255 / kHeight) << 8 | ((x ^ y) & 0xFF) << 16);
  });
  // Sixteen tiles of 16 x 16, each with a see-through corner.
  WritePicture("tiles.bmp", 256, 16, [](int x, int y) {
    return x % 16 < 3 && y < 3 ? velora::kColorKey : Color(0x101010 * (x / 16) + 0x0F);
  });
  // Four frames of 32 x 32: a disc on magenta.
  WritePicture("nave.bmp", 128, 32, [](int x, int y) {
    const int dx = x % 32 - 16, dy = y - 16, r = 10 + 2 * (x / 32);
    return dx * dx + dy * dy < r * r ? Color(0x00C0FF) : velora::kColorKey;
  });
  // 20 x 10 tiles, none empty.
  std::string map;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 20; ++column) {
      const int tile = 1 + (row * 20 + column) % 15;
      map += "0123456789ABCDEF"[tile >> 4];
      map += "0123456789ABCDEF"[tile & 15];
    }
    map += "\r\n";
  }
  velora::WriteWholeFile(g->dir / "mapa.tlm", map);
}

}  // namespace

BENCHMARK(BM_ArcadeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArcadeFrameWithoutRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArcadeRefreshAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemcpyOfTheFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  Harness harness;
  g = &harness;
  WriteGameFiles();
  return velora::bench::RunBenchmarks(argc, argv);
}
