// Whole frames of the real game at 540 x 960 through the GLES2 device and a
// real window, then the swap. Under Xvfb this is llvmpipe, the software
// renderer; run with LP_NUM_THREADS=1 for a phone-sized budget. The goal is
// 60 frames per second (at most 16.7 ms a frame) on each screen:
// - MainMenu: the menu over the first tree, which is the most UI a player
//   sees before play;
// - Playing: the level played (a trunk hit every 20 frames, so the stack
//   dips, debris flies and trees follow one another), animals, the HUD;
// - Wheel, Shop, Calendar: the screens opened from the menu by a tap on
//   their button, over the menu; the busiest of them is the one to watch.
// The window is the game's own (multisampled on a GPU, plain on a software
// renderer); the "samples" counter says which it got. Needs a display.
#ifdef TT_HAS_DESKTOP
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/game_setup.h"
#include "app/platform_loop.h"
#include "bench/game_scene_rig.h"
#include "bench/gl_game_rig.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/platform/desktop/gl_render_device.h"
#include "engine/platform/desktop/glfw_window.h"
#include "engine/render/render_context.h"
#include "engine/ui/ui_input.h"
#include "game/tree/trunk.h"

namespace tt {
namespace {

// TT_BENCH_ASSETS in the environment points a saved binary at the assets of
// its own revision, so an old and a new build can be timed side by side.
const char* BenchAssets() {
  const char* dir = std::getenv("TT_BENCH_ASSETS");
  return dir != nullptr && *dir != '\0' ? dir : TT_BENCH_ASSETS;
}

enum class GlScreen { MainMenu, Playing, Wheel, Shop, Calendar };

const char* OpeningButton(GlScreen s) {
  switch (s) {
    case GlScreen::Playing: return "PlayButton";
    case GlScreen::Wheel: return "WheelSpinButton";
    case GlScreen::Shop: return "ShopButton";
    case GlScreen::Calendar: return "DailyRewardsButton";
    case GlScreen::MainMenu: break;
  }
  return nullptr;
}

void RunScreen(benchmark::State& state, GlScreen screen) {
  WithGlGame(state, BenchAssets(), [&](const auto& frame, GlRenderDevice& device) {
    for (int i = 0; i < 30; ++i) frame();
    if (const char* button = OpeningButton(screen)) {
      // A tap on the button, as a finger gives it.
      Vec2 at;
      std::string why;
      if (!FingerPoint(button, at, why)) {
        state.SkipWithError(why.c_str());
        return;
      }
      Input::FeedPointer(at, true);
      frame();
      Input::FeedPointer(at, false);
      frame();
    }
    // Panels spring in and the first tree moves in.
    for (int i = 0; i < 120; ++i) frame();

    long n = 0;
    for (auto _ : state) {
      if (screen == GlScreen::Playing && ++n % 20 == 0)
        if (Trunk* t = GameSceneRig::Target()) t->TakeDamage(1);
      frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["samples"] = device.Samples();
    state.counters["drawCalls"] = device.LastFrame().drawCalls;
  });
}

}  // namespace

static void BM_GlMainMenu540x960(benchmark::State& state) { RunScreen(state, GlScreen::MainMenu); }
static void BM_GlGameFramePlaying540x960(benchmark::State& state) { RunScreen(state, GlScreen::Playing); }
static void BM_GlWheel540x960(benchmark::State& state) { RunScreen(state, GlScreen::Wheel); }
static void BM_GlShop540x960(benchmark::State& state) { RunScreen(state, GlScreen::Shop); }
static void BM_GlCalendar540x960(benchmark::State& state) { RunScreen(state, GlScreen::Calendar); }
BENCHMARK(BM_GlMainMenu540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_GlGameFramePlaying540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
BENCHMARK(BM_GlWheel540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_GlShop540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_GlCalendar540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace tt
#endif
