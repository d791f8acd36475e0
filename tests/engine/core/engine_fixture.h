/*
 * Gives each engine test a freshly reset engine, a temporary asset folder and short helpers to
 * load a scene from JSON, step frames and read the journal. A test writes its data files first,
 * then calls LoadScene, then Frame, and compares Steps with the calls it expects.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/reflect/value.h"
#include "tests/engine/core/test_components.h"

namespace tt::testing {

class EngineTest : public ::testing::Test {
 protected:
  // Engine state is static and outlives the fixture, so it is reset both here and in TearDown.
  void SetUp() override {
    RegisterTestTypes();
    ResetEngine();
    Journal().clear();
    Log::SetEcho(false);
    Payload::SetStrict(true);
  }
  void TearDown() override { ResetEngine(); }

  // Writes the scene (and any data files written before) and loads it as
  // scene 0.
  void LoadScene(const std::string& json) {
    assets.Write("scenes/s.json", json);
    AssetDb::SetRoot(assets.root());
    // Data assets are loaded ahead of the scene, whose components may name them by id.
    AssetDb::LoadDataAssets();
    SceneManager::SetFiller(
        [](int, Scene& into) {
          CopyMap map;
          CopyTrees(AssetDb::SceneTemplate("scenes/s.json"), into, nullptr, map);
        },
        1);
    SceneManager::LoadNow(0);
  }

  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(Time::kHeadlessFrame);
  }
  static Scene& Active() { return SceneManager::Active(); }
  template <class T>
  static T* Get(const std::string& path) {
    // Gives null both when the path finds no object and when the object lacks a T.
    GameObject* o = Active().Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The journal from `from` on, as one line, for compact expectations.
  static std::string Steps(size_t from = 0) {
    std::string out;
    for (size_t i = from; i < Journal().size(); ++i) out += (out.empty() ? "" : ", ") + Journal()[i];
    return out;
  }

  TempAssets assets;
};

}  // namespace tt::testing
