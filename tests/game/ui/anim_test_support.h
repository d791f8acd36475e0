#pragma once
// Shared bits of the animation tests: a fresh running scene, frame stepping
// and a component that counts the notifications bound to it.
#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/core/method_binding.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/curve.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt::testing {

class CallCounter : public Component {
 public:
  int calls = 0;
  void Hit() { ++calls; }
  static void Reflect(TypeBuilder<CallCounter>& b) {
    b.Name("TestCallCounter");
    b.Method("Hit", &CallCounter::Hit);
  }
};

inline MethodBinding CountInto(CallCounter* counter) {
  return MethodBinding::Make(counter, Registry::Of<CallCounter>().FindMethods("Hit").front());
}

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes();
    Registry::Add<CallCounter>();
    ResetEngine();
    Log::SetEcho(false);
    Frames(1);  // a frame time for the first step of a run
  }
  void TearDown() override { ResetEngine(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(Time::kHeadlessFrame);
  }
  static Scene& scene() { return SceneManager::Active(); }
  static bool LoggedError() {
    for (const std::string& line : Log::Recent())
      if (line.find("ERROR") != std::string::npos) return true;
    return false;
  }
};

inline AnimationCurve Line() { return AnimationCurve::Linear(0, 0, 1, 1); }

}  // namespace tt::testing
