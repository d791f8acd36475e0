#pragma once
// A fixture that loads the real game scene headless, with an in-memory
// preferences store, strict payload reads and a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/value.h"
#include "engine/ui/ui_input.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/player/projectile_pool.h"
#include "game/tree/trunk.h"
#include "game/tree/trunks_pool.h"
#include "game/ui/ui_manager.h"
#include "tests/game/level/event_recorder.h"

namespace tt::testing {

class Scenario : public ::testing::Test {
 protected:
  // Prefs set here before LoadScene() act as the saved state at launch.
  void SetUp() override {
    ResetEngine();
    Log::SetEcho(false);
    Payload::SetStrict(true);
    Random::InitState(12345);
    SetUpGame(TT_TEST_ASSETS);
  }
  void TearDown() override { TearDownGame(); }

  void LoadScene() { SceneManager::LoadNow(0); }

  // From now on every scene load fills the scene as the game does, plus a
  // "Recorders" object that hears each of these events from the moment the
  // scene is created (HeardEvents()).
  static void RecordEvents(std::vector<std::string> ids) {
    Registry::Add<EventRecorder>();
    HeardEvents().clear();
    SceneManager::SetFiller(
        [ids](int index, Scene& into) {
          into.BeginBatch();
          CopyMap map;
          std::vector<GameObject*> roots = CopyTrees(AssetDb::SceneTemplate(SceneFiles()[index]), into, nullptr, map);
          GameObject* recorders = into.CreateObject("Recorders");
          for (const std::string& id : ids) Record(recorders, AssetDb::Get<GameEvent>(id), id);
          roots.push_back(recorders);
          into.EndBatch(roots);
        },
        static_cast<int>(SceneFiles().size()));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(Time::kHeadlessFrame);
  }
  // Runs frames until `s` seconds of real (unscaled) time have passed.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  static GameObject* Object(const std::string& path) { return SceneManager::Active().Find(path); }
  template <class T>
  static T* Get(const std::string& path) {
    GameObject* o = Object(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* Find() {
    return SceneManager::Active().FindObjectOfType<T>(true);
  }
  static bool LogHas(const std::string& text) {
    for (const std::string& line : Log::Recent())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // How often the event was heard since HeardEvents() was last cleared, and
  // its latest payload (null when not heard).
  static int HeardCount(const std::string& id) {
    return static_cast<int>(
        std::count_if(HeardEvents().begin(), HeardEvents().end(), [&](const Heard& h) { return h.event == id; }));
  }
  static const Payload* LastHeard(const std::string& id) {
    for (auto it = HeardEvents().rbegin(); it != HeardEvents().rend(); ++it)
      if (it->event == id) return &it->data;
    return nullptr;
  }

  // Play as the play button starts it, until the first tree has grown and
  // settled.
  void StartPlay() {
    UIManager::Instance()->PlayButtonPressed();
    Seconds(2.5f);
  }
  // Through the same path as a finger: the pointer goes down for a frame.
  void Tap(float x = 0.5f, float y = 0.4f) { TapPixels({x * float(Screen::width()), y * float(Screen::height())}); }
  void TapPixels(Vec2 at) {
    Input::FeedPointer(at, true);
    Frames(1);
    Input::FeedPointer(at, false);
    Frames(1);
  }
  // A finger on the button's visible centre, as `press` taps it; false, with
  // what would take the tap, when a finger cannot reach it.
  bool TryPress(const std::string& name, std::string& why) {
    Vec2 at;
    if (!FingerPoint(name, at, why)) return false;
    TapPixels(at);
    return true;
  }
  void Press(const std::string& name) {
    std::string why;
    ASSERT_TRUE(TryPress(name, why)) << why;
  }
  static int FlyingBlades() {
    int n = 0;
    for (const Handle<Projectile>& h : Get<ProjectilePool>("Blades")->GetList())
      n += h && h->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  static std::vector<Animal*> AnimalsInPlay() {
    std::vector<Animal*> out;
    for (const Handle<Animal>& h : Get<AnimalController>("Animals")->animalsUsed)
      if (h) out.push_back(h.get());
    return out;
  }
  // The lane to the tree clear, for tests about trunks.
  void RemoveAnimals() {
    for (Animal* a : AnimalsInPlay()) a->Destroy();
    Frames(1);
  }
  static Trunk* BottomTrunk() {
    Trunk* bottom = nullptr;
    for (const Handle<Trunk>& h : Get<TrunksPool>("Tree/Trunks")->GetList())
      if (h && h->gameObject().activeSelf() &&
          (!bottom || h->transform().position().y < bottom->transform().position().y))
        bottom = h.get();
    return bottom;
  }
};

}  // namespace tt::testing
