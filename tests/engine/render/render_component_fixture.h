#pragma once
// The running scene with the render types declared, a headless render
// device, a fixed seed and frames of exactly 1/60 s. Data assets can be
// written as JSON text and loaded into the asset store.
#include <gtest/gtest.h>

#include <string>

#include "engine/asset/asset_db.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/register_engine_types.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_context.h"
#include "tests/engine/core/test_components.h"

namespace tt::testing {

class RenderComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    ResetEngine();
    Random::InitState(7);
    Log::SetEcho(false);
    RenderContext::SetDevice(&device);
  }
  void TearDown() override { ResetEngine(); }

  // Loads `json` as the one data file (an {"assets": [...]} document).
  void LoadData(const std::string& json) {
    assets.Write("data/test.json", json);
    AssetDb::SetRoot(assets.root());
    AssetDb::LoadDataAssets();
  }
  template <class T>
  static T* Asset(const std::string& id) {
    return AssetDb::Get<T>(id);
  }

  static Scene& Active() { return SceneManager::Active(); }
  static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return Active().CreateObject(name, parent);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(Time::kHeadlessFrame);
  }
  static bool LogHas(const std::string& text) {
    for (const std::string& line : Log::Recent())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  NullRenderDevice device;
  TempAssets assets;
};

}  // namespace tt::testing
