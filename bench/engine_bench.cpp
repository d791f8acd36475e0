// Frame cost of the core loop and the cost of reloading the game scene from
// its parsed templates.
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/time.h"
#include "engine/prefs/prefs.h"

namespace tt {

namespace {
class Spinner : public Component {
 public:
  float angle = 0;

 protected:
  void Update() override {
    angle += 90.0f * Time::DeltaTime();
    transform().localRotation = Quat::Euler(0, angle, 0);
  }
};
}  // namespace

static void BM_FrameOf500Objects(benchmark::State& state) {
  SceneManager::Reset();
  Scene& scene = SceneManager::Active();
  for (int i = 0; i < 500; ++i) scene.CreateObject("o" + std::to_string(i))->AddComponent<Spinner>();
  FrameLoop::Step(Time::kHeadlessFrame);  // the first frame runs the starts
  for (auto _ : state) FrameLoop::Step(Time::kHeadlessFrame);
  SceneManager::Reset();
}
BENCHMARK(BM_FrameOf500Objects)->Unit(benchmark::kMicrosecond);

static void BM_ReloadGameScene(benchmark::State& state) {
  Log::SetEcho(false);
  Prefs::DeleteAll();
  SetUpGame(TT_BENCH_ASSETS);
  SceneManager::LoadNow(0);
  for (auto _ : state) SceneManager::LoadNow(0);
  state.counters["objects"] = static_cast<double>(SceneManager::Active().ObjectCount());
  TearDownGame();
}
BENCHMARK(BM_ReloadGameScene)->Unit(benchmark::kMicrosecond);

}  // namespace tt
