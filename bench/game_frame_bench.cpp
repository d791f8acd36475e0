// A headless frame of the real game scene as the program runs one (the frame
// loop, then the scene and the UI composed for the null render device):
// standing on the main menu with the tree built and its animals circling,
// and in play with a trunk hit every few frames (damage, dips, sinking,
// effects, score pop-ups, sounds). Goals on the team's machine: at most
// 10 µs idle and 20 µs in play.
//
//   build/bench/tt_bench --benchmark_filter=GameSceneFrame
#include <benchmark/benchmark.h>

#include "bench/game_scene_rig.h"

namespace tt {

static void BM_GameSceneFrameIdle(benchmark::State& state) {
  GameSceneRig rig;
  rig.Frames(240);  // grown, settled, buffers warm
  for (auto _ : state) rig.Frames(1);
}
BENCHMARK(BM_GameSceneFrameIdle)->Unit(benchmark::kMicrosecond);

static void BM_GameSceneFramePlayWithHits(benchmark::State& state) {
  constexpr int kFramesBetweenHits = 8;
  GameSceneRig rig;
  rig.Play();
  long hits = 0;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kFramesBetweenHits == 0) {
      if (Trunk* t = rig.Target()) {
        t->TakeDamage(1);
        ++hits;
      } else {
        // The tree is down to its chest: a fresh level, off the clock.
        state.PauseTiming();
        rig.Restart();
        state.ResumeTiming();
      }
    }
    rig.Frames(1);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_GameSceneFramePlayWithHits)->Unit(benchmark::kMicrosecond);

}  // namespace tt
