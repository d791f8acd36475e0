#pragma once
// The real game scene, headless, drawn each frame as the headless program
// draws it, for the frame benchmarks.
#include "app/game_setup.h"
#include "app/platform_loop.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_context.h"
#include "game/tree/tree_controller.h"
#include "game/tree/trunk.h"
#include "game/tree/trunks_pool.h"
#include "game/ui/ui_manager.h"

namespace tt {

class GameSceneRig {
 public:
  GameSceneRig() {
    ResetEngine();
    Log::SetEcho(false);
    Random::InitState(1);
    RenderContext::SetDevice(&device_);
    SetUpGame(TT_BENCH_ASSETS);
    FrameLoop::draw = [this] { device_.Render(composer_.Compose(Screen::width(), Screen::height())); };
    SceneManager::LoadNow(0);
  }
  ~GameSceneRig() { ResetEngine(); }
  GameSceneRig(const GameSceneRig&) = delete;
  GameSceneRig& operator=(const GameSceneRig&) = delete;

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(Time::kHeadlessFrame);
  }
  // Presses play and lets the start settle.
  static void Play() {
    Frames(2);
    if (GameObject* o = SceneManager::Active().Find("UIManager"))
      if (auto* ui = o->GetComponent<UIManager>()) ui->PlayButtonPressed();
    Frames(120);
  }
  // The same level again from a fresh scene.
  static void Restart() {
    SceneManager::LoadNow(0);
    Play();
  }
  // The first trunk of the pool still standing.
  static Trunk* Target() {
    GameObject* o = SceneManager::Active().Find("Tree");
    auto* tree = o ? o->GetComponent<TreeController>() : nullptr;
    TrunksPool* pool = tree ? tree->pool.get() : nullptr;
    if (pool == nullptr) return nullptr;
    for (const Handle<Trunk>& h : pool->GetList())
      if (Trunk* t = h.get(); t != nullptr && t->gameObject().activeSelf() && t->health > 0) return t;
    return nullptr;
  }

 private:
  NullRenderDevice device_;
  FrameComposer composer_;
};

}  // namespace tt
