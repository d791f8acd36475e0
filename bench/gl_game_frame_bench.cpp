// The whole frame of the real game at 540 x 960 through the GLES2 device: the
// level played (a trunk hit every 20 frames, so the stack dips, debris flies
// and trees follow one another), the animals circling, the HUD on top, then
// the swap. Under Xvfb this is llvmpipe, the software renderer; the goal is
// 60 frames per second (at most 16.7 ms a frame). The window is the game's
// own (multisampled on a GPU, plain on a software renderer); the "samples"
// counter says which it got. Needs a display.
// The argument is the multisampling asked of the window.
#ifdef TT_HAS_DESKTOP
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_setup.h"
#include "app/platform_loop.h"
#include "bench/game_scene_rig.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/platform/desktop/gl_render_device.h"
#include "engine/platform/desktop/glfw_window.h"
#include "engine/render/render_context.h"
#include "game/tree/tree_controller.h"
#include "game/tree/trunk.h"
#include "game/tree/trunks_pool.h"
#include "game/ui/ui_manager.h"

namespace tt {

static void BM_GlGameFramePlaying540x960(benchmark::State& state) {
  if (!GlfwWindow::DisplayAvailable()) {
    state.SkipWithError("no display; run under xvfb-run");
    return;
  }
  GlfwWindow window;
  WindowConfig config;
  config.vsync = false;
  config.resizable = false;
  std::string why;
  if (!window.Open(config, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  {
    GlRenderDevice device;
    if (!device.Init(why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    ResetEngine();
    Log::SetEcho(false);
    Random::InitState(1);
    Screen::Set(window.FramebufferWidth(), window.FramebufferHeight());
    RenderContext::SetDevice(&device);
    SetUpGame(TT_BENCH_ASSETS);
    FrameComposer composer;
    FrameLoop::draw = [&] { device.Render(composer.Compose(Screen::width(), Screen::height())); };
    SceneManager::LoadNow(0);
    const auto frame = [&] {
      FrameLoop::Step(Time::kHeadlessFrame);
      window.SwapBuffers();
    };
    for (int i = 0; i < 2; ++i) frame();
    if (GameObject* o = SceneManager::Active().Find("UIManager"))
      if (auto* ui = o->GetComponent<UIManager>()) ui->PlayButtonPressed();
    for (int i = 0; i < 120; ++i) frame();

    long n = 0;
    for (auto _ : state) {
      if (++n % 20 == 0)
        if (Trunk* t = GameSceneRig::Target()) t->TakeDamage(1);
      frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["samples"] = device.Samples();
    FrameLoop::draw = nullptr;
    ResetEngine();
    RenderContext::SetDevice(nullptr);
  }
  window.Close();
}
BENCHMARK(BM_GlGameFramePlaying540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace tt
#endif
