/*
 * Gives UI tests a freshly reset engine with one canvas, and short ways to build rects and buttons
 * under it. Tests set up objects, feed pointer input and step the frame loop; input and layout
 * changes are then read back from the components. Pointer helpers step a frame themselves, while
 * code that calls Input directly must call Frames() before it checks anything.
 */
#pragma once
// UI objects built in code on the running scene, a portrait screen, and
// pointer helpers that go through the frame loop like a player's finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/register_engine_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_input.h"

namespace tt::testing {

// Writes what the widgets told it.
class UiProbe : public Component {
 public:
  // Kept in call order, so a test can check the sequence as well as the values.
  std::vector<std::string> heard;
  void Hit() { heard.push_back("hit"); }
  void Flag(bool v) { heard.push_back(v ? "on" : "off"); }
  void Edit(const std::string& text) { heard.push_back("edit " + text); }
  void Count(int n) { heard.push_back("count " + std::to_string(n)); }
  static void Reflect(TypeBuilder<UiProbe>& b) {
    b.Name("UiProbe");
    b.Method("Hit", &UiProbe::Hit)
        .Method("Flag", &UiProbe::Flag)
        .Method("Edit", &UiProbe::Edit)
        .Method("Count", &UiProbe::Count);
  }
};

class UiTest : public ::testing::Test {
 protected:
  // The canvas is created after the reset, in the scene that is then active. A test may call
  // TearDown and SetUp again midway; it must then drop its old object pointers, as both canvas
  // members are replaced.
  void SetUp() override {
    RegisterUiTypes();
    Registry::Add<UiProbe>();
    ResetEngine();
    Screen::Set(1080, 1920);
    canvasObject = Active().CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override { ResetEngine(); }

  static Scene& Active() { return SceneManager::Active(); }
  // Each step gets the same fixed time, so motion over n frames does not depend on the speed of
  // the machine.
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(Time::kHeadlessFrame);
  }

  // A rect under `parent` (the canvas when null).
  RectTransform* Rect(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size,
                      GameObject* parent = nullptr, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = Active().CreateObject(name, parent ? parent : canvasObject);
    auto* r = o->AddComponent<RectTransform>();
    // With equal anchors sizeDelta is the size itself. With anchors apart it is added to the span
    // between them: {0, 0} to {1, 1} with size {0, 0} fills the parent.
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    r->pivot = pivot;
    return r;
  }
  // A 200 x 100 button centred at `position` from the screen centre.
  Button* MakeButton(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
    RectTransform* r = Rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 100}, parent);
    r->gameObject().AddComponent<Image>();
    return r->gameObject().AddComponent<Button>();
  }

  // Screen pixels from the bottom left.
  static void PointerDown(Vec2 at) {
    // The pointer stays down after this frame, so a test can look at the held state before
    // PointerUp.
    Input::FeedPointer(at, true);
    Frames();
  }
  static void PointerUp(Vec2 at) {
    Input::FeedPointer(at, false);
    Frames();
  }
  static void Tap(Vec2 at) {
    // Two frames pass: the press is handled in the first, the release in the second.
    PointerDown(at);
    PointerUp(at);
  }
  static constexpr Vec2 kCentre{540, 960};

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace tt::testing
