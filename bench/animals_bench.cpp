// The animals at their busiest: every ring full of chicks, foxes and bears,
// some walking and some hopping, so every part of their look moves each
// frame (legs, blinks, squash, turning). Counted: heap allocations per frame
// while they walk, while one of them is dazed after a strike, and while all
// float on their balloons in fever (with the float up and back down), and
// with a window the frame time of full rings through the GLES2 device at
// 540 x 960 (llvmpipe under Xvfb). The goal is zero allocations.
//
//   build/bench/tt_bench --benchmark_filter=AnimalRings
//   LP_NUM_THREADS=1 xvfb-run -a build/bench/tt_bench --benchmark_filter=GlAnimalRings
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/game_scene_rig.h"
#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/framework/game_event.h"
#include "game/framework/movement_pattern.h"
#include "game/powerups/powerup_info.h"
#include "game/powerups/powerups.h"

#ifdef TT_HAS_DESKTOP
#include "bench/gl_game_rig.h"
#endif

namespace tt {

namespace {

// Full rings around the first tree, as many as each ring's capacity takes,
// every other group hopping: a kind to a ring (chick, fox, bear), or only the
// lightest kind, which makes the most animals a tree can have.
void FillAnimalRings(bool mostAnimals) {
  GameObject* o = SceneManager::Active().Find("Animals");
  AnimalController* c = o ? o->GetComponent<AnimalController>() : nullptr;
  if (c == nullptr) return;
  c->DisableAlreadyUsedAnimals();
  MovementPattern* walk = AssetDb::Get<MovementPattern>("patternSteadyCircle");
  MovementPattern* hop = AssetDb::Get<MovementPattern>("patternHopping");
  const int rings = static_cast<int>(c->layerController.layers.size());
  for (int ring = 0; ring < rings; ++ring) {
    const Animal* kind = c->animals[mostAnimals ? 0 : static_cast<size_t>(ring) % c->animals.size()].get();
    const float room = c->layerController.layers[static_cast<size_t>(ring)].maxWeight;
    const int count = std::max(1, static_cast<int>(room / std::max(0.1f, kind->Weight())));
    for (int placement = 1; placement <= count; ++placement) {
      Animal* a = Instantiate(kind);
      a->Init();
      a->patternController->pattern = ring % 2 == 0 ? walk : hop;
      a->UpdateOffset(c->layerController.layers[static_cast<size_t>(ring)].layerOffset, c->center.get(), placement);
      c->animalsUsed.push_back(Handle<Animal>(a));
    }
  }
}

void SwitchFever(bool on) { AssetDb::Get<GameEvent>("feverModeStateChangedEvent")->Invoke(Payload{Box(on)}); }

template <class F>
double AnimalAllocationsPerFrame(int frames, F&& step) {
  const long before = bench::Allocations();
  for (int i = 0; i < frames; ++i) step();
  return static_cast<double>(bench::Allocations() - before) / frames;
}

}  // namespace

static void BM_AnimalRingsFrameAllocations(benchmark::State& state) {
  GameSceneRig rig;
  GameSceneRig::Frames(2);
  if (GameObject* o = SceneManager::Active().Find("UIManager"))
    if (auto* ui = o->GetComponent<UIManager>()) ui->PlayButtonPressed();
  GameSceneRig::Frames(150);
  FillAnimalRings(false);
  // A first float and a first strike make whatever their first use needs.
  SwitchFever(true);
  GameSceneRig::Frames(90);
  SwitchFever(false);
  GameSceneRig::Frames(90);
  GameSceneRig::Frames(120);

  double walking = 0, floating = 0, dazed = 0;
  for (auto _ : state) {
    walking = AnimalAllocationsPerFrame(120, [] { GameSceneRig::Frames(1); });
    SwitchFever(true);
    GameSceneRig::Frames(1);  // the event's own frame is fever's, not the look's
    floating = AnimalAllocationsPerFrame(150, [] { GameSceneRig::Frames(1); });
    SwitchFever(false);
    GameSceneRig::Frames(1);
    floating = std::max(floating, AnimalAllocationsPerFrame(90, [] { GameSceneRig::Frames(1); }));
  }
  // Last, as it ends the run: a strike, then the dazed frames behind the card.
  GameObject* o = SceneManager::Active().Find("Animals");
  auto* c = o ? o->GetComponent<AnimalController>() : nullptr;
  if (GameObject* p = SceneManager::Active().Find("Powerups/SecondChance"))
    if (auto* chance = p->GetComponent<SecondChancePower>()) chance->powerupInfo->SetCount(0);
  if (c != nullptr && !c->animalsUsed.empty())
    if (Animal* a = c->animalsUsed.front().get()) a->OnHit();
  GameSceneRig::Frames(30);  // the verdict and its screens
  dazed = AnimalAllocationsPerFrame(120, [] { GameSceneRig::Frames(1); });
  state.counters["animals"] = c != nullptr ? static_cast<double>(c->animalsUsed.size()) : 0;
  state.counters["allocs_walking_frame"] = walking;
  state.counters["allocs_fever_frame"] = floating;
  state.counters["allocs_dazed_frame"] = dazed;
}
BENCHMARK(BM_AnimalRingsFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(2);

#ifdef TT_HAS_DESKTOP
static void BM_GlAnimalRingsFrame540x960(benchmark::State& state) {
  WithGlGame(state, TT_BENCH_ASSETS, [&](const auto& frame, GlRenderDevice&) {
    for (int i = 0; i < 2; ++i) frame();
    if (GameObject* o = SceneManager::Active().Find("UIManager"))
      if (auto* ui = o->GetComponent<UIManager>()) ui->PlayButtonPressed();
    for (int i = 0; i < 150; ++i) frame();
    FillAnimalRings(true);
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    if (GameObject* o = SceneManager::Active().Find("Animals"))
      if (auto* c = o->GetComponent<AnimalController>()) state.counters["animals"] = static_cast<double>(c->animalsUsed.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  });
}
BENCHMARK(BM_GlAnimalRingsFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
#endif

}  // namespace tt
