// From a click on an area with a click sound to the first mixed audio frame
// that holds the sound: the press and release go through the pointer
// handler as a person's do (the sound starts, the area's one-line script
// runs and saves), and a hook on the mixer's output notes when the first
// frame that is not silence leaves the mixer for the device. SDL's dummy
// device takes frames at the pace a sound card does.
#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/command_registry.h"
#include "app/runner.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/null_services.h"
#include "platform/system_clock.h"
#include "script/interpreter.h"
#include "script/trace.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

using namespace velora;
using Clock_ = std::chrono::steady_clock;

namespace {

std::atomic<bool> g_armed{false};
std::atomic<int64_t> g_heard_ns{0};

// Runs on the device's thread with each mixed buffer.
void OnMixed(void*, uint8_t* stream, int length) {
  if (!g_armed.load()) return;
  if (std::any_of(stream, stream + length, [](uint8_t b) { return b != 0; })) {
    g_heard_ns = Clock_::now().time_since_epoch().count();
    g_armed = false;
  }
}

// The mixer the audio module loaded, found by its name: the benchmark
// hooks its output without a header of its own.
bool HookMixerOutput() {
  void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (!mixer) return false;
  using SetPostMix = void (*)(void (*)(void*, uint8_t*, int), void*);
  auto set = reinterpret_cast<SetPostMix>(dlsym(mixer, "Mix_SetPostMix"));
  if (set) set(OnMixed, nullptr);
  return set != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Application app(argc, argv);
  velora::testing::UseGuiPump(app.Pump());
  velora::testing::TempDir dir;
  velora::testing::WriteFixtureGame(dir.path());
  velora::testing::WriteWave(dir / "clique.wav", 660);  // 30 ms
  velora::testing::WriteBytes(dir / "um.scp", "inc 1\r\n");
  NullServices null{app.Pump()};
  SystemClock clock{app.Pump()};
  const auto audio = MakeMixerAudio(clock, nullptr, VELORA_MODULE_DIR);
  velora::testing::TestWindow main_window(
      GameLocation{dir.path(), "Teste"},
      Services{clock, *audio, null.http, null.idle, null.browsers, null.pointer, null.random, ""});
  main_window.StartGame();
  main_window.screen.window.Show();
  TraceSink trace;
  const CommandTable table = BuildCommandTable();
  Interpreter engine(main_window.script, main_window.game, main_window, table, trace);
  ScriptRunner runner(main_window, engine,
                      [](const std::string& e) { std::fprintf(stderr, "error: %s\n", e.c_str()); });
  main_window.AttachRunner(runner);

  // The first sound opens the device; the clicks come after.
  audio->PlaySoundAndWait(dir / "clique.wav");
  if (!HookMixerOutput()) {
    std::fprintf(stderr, "the mixer's output cannot be hooked\n");
    return 1;
  }
  PointerHandler& pointer = main_window.screen.pointer;
  ImageControl& scene = *main_window.screen.controls.scene;
  MouseEvent e;
  e.x = e.y = 5;
  e.button = MouseButton::Left;
  std::vector<double> latencies_ms;
  for (int i = 0; i < 100; ++i) {
    Area area;
    area.width = area.height = 10;
    area.request = "um";
    area.sound = dir / "clique.wav";
    pointer.state.areas.Add(AreaGroup::Scene, area);
    pointer.Move(scene, e);
    // A click comes at any moment of the device's cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(60'000 + 997 * (i % 12)));
    g_armed = true;
    const auto clicked = Clock_::now();
    pointer.Down(scene, e);
    pointer.Up(scene, e);
    velora::testing::GuiPump().Pump();
    while (g_armed && Clock_::now() - clicked < std::chrono::seconds(1))
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (g_armed) {
      std::fprintf(stderr, "click %d never heard\n", i);
      return 1;
    }
    latencies_ms.push_back((g_heard_ns - clicked.time_since_epoch().count()) / 1e6);
  }
  std::sort(latencies_ms.begin(), latencies_ms.end());
  const auto at = [&](double q) { return latencies_ms[size_t(q * (latencies_ms.size() - 1))]; };
  std::printf("click on an area to the first mixed frame of its sound, %zu clicks:\n",
              latencies_ms.size());
  std::printf("  min %.1f ms, median %.1f ms, 90th %.1f ms, max %.1f ms (goal: under 20 ms)\n",
              at(0), at(0.5), at(0.9), at(1));
  return 0;
}
