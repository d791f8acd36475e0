// Cost of one frame of UI: routing the pointer and turning a busy menu into
// draw commands. After the first frame neither should allocate: labels are
// parsed once and every buffer keeps its capacity.
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/render_device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_renderer.h"

namespace tt {

namespace {
// Forty buttons with a rich-text label each, in a grid on one canvas.
void BuildMenu() {
  SceneManager::Reset();
  Screen::Set(1080, 1920);
  Scene& scene = SceneManager::Active();
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 40; ++i) {
    GameObject* b = scene.CreateObject("Button" + std::to_string(i), canvas);
    auto* r = b->AddComponent<RectTransform>();
    r->anchoredPosition = {float(i % 4) * 250 - 375, float(i / 4) * 180 - 810};
    r->sizeDelta = {220, 150};
    b->AddComponent<Image>()->sprite = Sprite{SpriteShape::RoundedRect, 24};
    b->AddComponent<Button>();
    GameObject* l = scene.CreateObject("Label", b);
    auto* lr = l->AddComponent<RectTransform>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->sizeDelta = {0, 0};
    l->AddComponent<Text>()->text = "<color=orange>" + std::to_string(i * 25) + "</color> <sprite=0>";
  }
}
}  // namespace

static void BM_UiDrawMenu(benchmark::State& state) {
  BuildMenu();
  FrameDesc frame;
  UiRenderer renderer;
  renderer.Append(frame);
  for (auto _ : state) {
    frame.Clear();
    renderer.Append(frame);
    benchmark::DoNotOptimize(frame.ui.data());
  }
  state.counters["commands"] = static_cast<double>(frame.ui.size());
  SceneManager::Reset();
  Screen::Set(540, 960);
}
BENCHMARK(BM_UiDrawMenu)->Unit(benchmark::kMicrosecond);

static void BM_UiRouteHeldPointer(benchmark::State& state) {
  BuildMenu();
  Input::Reset();
  UiInput::Reset();
  Input::FeedPointer({540, 960}, true);
  for (auto _ : state) UiInput::Process();
  Input::Reset();
  UiInput::Reset();
  SceneManager::Reset();
  Screen::Set(540, 960);
}
BENCHMARK(BM_UiRouteHeldPointer)->Unit(benchmark::kMicrosecond);

}  // namespace tt
