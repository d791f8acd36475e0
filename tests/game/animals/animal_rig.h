#pragma once
// Animals built in code on the running scene: a root with the animal and its
// mover, a model with its hop and holy light, a slow aura; patterns made from
// curves in code. Frames go through the real frame loop at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/render/particle_system.h"
#include "game/animals/animal.h"
#include "game/animals/animal_animation.h"
#include "game/animals/animal_data.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/framework/movement_pattern.h"

namespace tt::testing {

struct AnimalParts {
  GameObject* root = nullptr;
  Animal* animal = nullptr;
  MovementPatternController* mover = nullptr;
  AnimalAnimation* model = nullptr;
  ParticleSystem* holy = nullptr;
  ParticleSystem* aura = nullptr;
};

class AnimalRig : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes();
    ResetEngine();
    Random::InitState(7);
    templates_ = std::make_unique<tt::Scene>("templates", false);
    pivot = Scene().CreateObject("Pivot");
  }
  void TearDown() override {
    ResetEngine();
    templates_.reset();
  }

  static tt::Scene& Scene() { return SceneManager::Active(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(Time::kHeadlessFrame);
  }

  // A pattern running `laps(t)` of the ring; the jump and lean stay at 0.
  MovementPattern* Pattern(float speed, WrapMode wrap, std::vector<Keyframe> keys) {
    auto p = std::make_unique<MovementPattern>();
    p->speed = speed;
    p->wrapMode = wrap;
    p->curve = AnimationCurve(std::move(keys));
    patterns_.push_back(std::move(p));
    return patterns_.back().get();
  }
  // One lap per pattern time unit, repeating.
  MovementPattern* Lap(float speed) { return Pattern(speed, WrapMode::Loop, {{0, 0, 1, 1}, {1, 1, 1, 1}}); }

  AnimalData* Data(float weight, Layer kind) {
    auto d = std::make_unique<AnimalData>();
    d->weight = weight;
    d->layerType = kind;
    data_.push_back(std::move(d));
    return data_.back().get();
  }

  // Templates live where nothing runs, as prefabs do.
  static tt::Scene& Templates() { return *templates_; }

  AnimalParts Build(const std::string& name, AnimalData* data = nullptr, bool asTemplate = false) {
    tt::Scene& scene = asTemplate ? Templates() : Scene();
    AnimalParts a;
    a.root = scene.CreateObject(name);
    a.animal = a.root->AddComponent<Animal>();
    a.mover = a.root->AddComponent<MovementPatternController>();
    a.mover->radius = 3;
    a.mover->layerWidth = 1.5f;
    GameObject* model = scene.CreateObject("Model", a.root);
    a.model = model->AddComponent<AnimalAnimation>();
    GameObject* holy = scene.CreateObject("HolyLight", model);
    a.holy = holy->AddComponent<ParticleSystem>();
    a.holy->playOnAwake = false;
    GameObject* aura = scene.CreateObject("SlowAura", a.root);
    a.aura = aura->AddComponent<ParticleSystem>();
    a.aura->playOnAwake = false;
    a.aura->Stop();  // created playing: the flag came after its creation step
    a.holy->Stop();
    a.mover->model = Handle<AnimalAnimation>(a.model);
    a.mover->slowSpeedAura = Handle<ParticleSystem>(a.aura);
    a.model->holyParticles = Handle<ParticleSystem>(a.holy);
    a.animal->patternController = Handle<MovementPatternController>(a.mover);
    a.animal->data = data;
    return a;
  }

  // Started on its ring as a layer would start it.
  AnimalParts Running(MovementPattern* pattern, int layerOffset = 0, int placement = 1) {
    AnimalParts a = Build("Animal");
    a.animal->Init();
    a.mover->pattern = pattern;
    a.animal->UpdateOffset(layerOffset, &pivot->transform(), placement);
    return a;
  }

  // Ring angle of `o` around the pivot, in degrees in (-180, 180].
  float AngleOf(const GameObject* o) const {
    const Vec3 d = o->transform().position() - pivot->transform().position();
    return std::atan2(d.z, d.x) * 57.29578f;
  }
  float RadiusOf(const GameObject* o) const {
    const Vec3 d = o->transform().position() - pivot->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  GameObject* pivot = nullptr;

 private:
  static inline std::unique_ptr<tt::Scene> templates_;
  std::vector<std::unique_ptr<MovementPattern>> patterns_;
  std::vector<std::unique_ptr<AnimalData>> data_;
};

}  // namespace tt::testing
