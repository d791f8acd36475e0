#pragma once
// The real game scene in a real window through the GLES2 device, for the
// whole-frame benchmarks: one set-up and tear-down shared by every one of
// them, so that they time the same thing. Needs a display (xvfb-run works).
#ifdef TT_HAS_DESKTOP
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_setup.h"
#include "app/platform_loop.h"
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

namespace tt {

// Opens the window and the device, loads the game scene from `assets` with
// seed 1, and hands `body` a frame (one loop step and the swap) and the
// device; then takes it all down again. With no display, window or device
// the benchmark is skipped with the reason and `body` never runs.
template <class Body>
void WithGlGame(benchmark::State& state, const char* assets, Body&& body) {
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
    SetUpGame(assets);
    FrameComposer composer;
    FrameLoop::draw = [&] { device.Render(composer.Compose(Screen::width(), Screen::height())); };
    SceneManager::LoadNow(0);
    const auto frame = [&] {
      FrameLoop::Step(Time::kHeadlessFrame);
      window.SwapBuffers();
    };
    body(frame, device);
    FrameLoop::draw = nullptr;
    ResetEngine();
    RenderContext::SetDevice(nullptr);
  }
  window.Close();
}

}  // namespace tt
#endif
