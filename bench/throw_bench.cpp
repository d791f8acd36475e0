// Throwing: the physics step with a crowd of blades in flight, and the
// frames of a real throw in the game scene, from the tap to the hit.
//
//   build/bench/tt_bench --benchmark_filter='Physics|Throw'
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/game_scene_rig.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"

namespace tt {

namespace {
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
}

// 20 blades at the game's speed through a field of 60 colliders: a stack of
// 20 trunk boxes, 20 animal boxes on rings around it and 20 spheres and
// capsules beyond. A blade that leaves the field starts again at the
// thrower, as a pooled blade would.
static void BM_PhysicsStep20Blades60Colliders(benchmark::State& state) {
  Physics::Reset();
  Time::Reset();
  auto scene = std::make_unique<Scene>("bench", true);
  for (int i = 0; i < 20; ++i) {
    GameObject* trunk = scene->CreateObject("Trunk");
    trunk->transform().localPosition = {0.0f, 0.5f + float(i), 0.0f};
    trunk->AddComponent<BoxCollider>()->size = {2.0f, 1.0f, 2.0f};
    GameObject* animal = scene->CreateObject("Animal");
    const float a = float(i) * 0.7f, r = 2.3f + float(i % 3) * 0.9f;
    animal->transform().localPosition = {r * std::cos(a), 0.0f, r * std::sin(a)};
    animal->AddComponent<BoxCollider>()->size = {0.6f, 0.95f, 1.5f};
    GameObject* other = scene->CreateObject("Other");
    other->transform().localPosition = {float(i % 5) * 2.0f - 4.0f, 1.0f, 6.0f + float(i / 5)};
    if (i % 2 == 0)
      other->AddComponent<SphereCollider>()->radius = 0.4f;
    else
      other->AddComponent<CapsuleCollider>()->radius = 0.3f;
  }
  std::vector<Transform*> blades;
  for (int i = 0; i < 20; ++i) {
    GameObject* o = scene->CreateObject("Blade");
    o->transform().localPosition = {float(i % 5) - 2.0f, 0.25f + float(i / 5) * 0.5f, -6.0f - float(i) * 0.3f};
    o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<SphereCollider>()->radius = 0.22f;
    blades.push_back(&o->transform());
  }
  auto step = [&] {
    const float dt = Time::kHeadlessFrame;
    Time::Advance(dt);
    for (Transform* b : blades) {
      Vec3 p = b->localPosition + Vec3{0.0f, 0.0f, 24.0f * dt};
      if (p.z > 10.0f) p.z -= 16.0f;
      b->localPosition = p;
    }
    Physics::Step();
  };
  for (int i = 0; i < 600; ++i) step();  // every pair has met, the lists are grown
  const long before = bench::Allocations();
  long steps = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    step();
    ++steps;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["allocs_per_step"] = steps ? double(bench::Allocations() - before) / double(steps) : 0.0;
  state.counters["budget_share_pct"] = steps ? 100.0 * (ms / double(steps)) / kFrameBudgetMs : 0.0;
  state.counters["colliders"] = double(Physics::Colliders().size());
  scene.reset();
  Physics::Reset();
}
BENCHMARK(BM_PhysicsStep20Blades60Colliders)->Unit(benchmark::kMicrosecond);

// A tap in the real scene, the blade's flight and its hit on a trunk, frame
// by frame: the allocations of the tap's frame, of the worst flight frame
// and of the frame of the hit. The animals are sent away first (off the
// count), so that no blade ends the run; a tree that runs out of trunks is
// played again from a fresh scene, off the count too.
static void BM_ThrowAndHitFrameAllocations(benchmark::State& state) {
  GameSceneRig rig;
  rig.Play();
  auto clearLane = [&] {
    if (GameObject* o = SceneManager::Active().Find("Animals"))
      if (auto* animals = o->GetComponent<AnimalController>())
        for (const Handle<Animal>& h : animals->animalsUsed)
          if (h) h->gameObject().SetActive(false);
  };
  const Vec2 at{0.5f * float(Screen::width()), 0.3f * float(Screen::height())};
  // One throw; false when no trunk was there to hit.
  long tapFrame = 0, worstFlight = 0, hitFrame = 0;
  auto throwOnce = [&](bool count) {
    Trunk* target = rig.Target();
    if (target == nullptr) return false;
    const float health = target->health;
    long before = bench::Allocations();
    Input::FeedPointer(at, true);
    rig.Frames(1);
    Input::FeedPointer(at, false);
    if (count) tapFrame = std::max(tapFrame, bench::Allocations() - before);
    for (int f = 0; f < 30; ++f) {
      before = bench::Allocations();
      rig.Frames(1);
      const long made = bench::Allocations() - before;
      const bool hit = !target->gameObject().activeSelf() || target->health < health;
      if (count) (hit ? hitFrame : worstFlight) = std::max(hit ? hitFrame : worstFlight, made);
      if (hit) return true;
    }
    return true;
  };
  auto ready = [&] {
    if (rig.Target() == nullptr) {
      rig.Restart();
    }
    clearLane();
    rig.Frames(20);  // the cooldown, the hit effects played out
  };
  for (int i = 0; i < 30; ++i) {
    ready();
    throwOnce(false);
  }
  long throws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ready();
    state.ResumeTiming();
    if (throwOnce(true)) ++throws;
  }
  state.counters["allocs_tap_frame"] = double(tapFrame);
  state.counters["allocs_flight_frame_max"] = double(worstFlight);
  state.counters["allocs_hit_frame_max"] = double(hitFrame);
  state.counters["throws"] = double(throws);
}
BENCHMARK(BM_ThrowAndHitFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace tt
