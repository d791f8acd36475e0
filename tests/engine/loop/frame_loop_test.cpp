// The order of one frame's phases, as the architecture notes fix it: input,
// per-frame steps, routines, delayed calls, trigger contacts, late steps,
// end-of-frame removals, drawing. Game code leans on it (a routine sees the
// frame's updates done; a delayed call sees the routines' work).
#include "engine/loop/frame_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/routine/routine.h"
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {
namespace {

Routine JournalEachFrame() {
  while (true) {
    co_await NextFrame();
    Journal().push_back("routine");
  }
}

class FrameOrder : public EngineTest {
 protected:
  void TearDown() override {
    FrameLoop::pollInput = nullptr;
    FrameLoop::triggerContacts = nullptr;
    FrameLoop::draw = nullptr;
    EngineTest::TearDown();
  }
};

TEST_F(FrameOrder, InputUpdatesRoutinesDelayedCallsContactsLateStepsRemovalsThenDrawing) {
  LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "A"}]},
                            {"name": "B", "components": [{"type": "Recorder", "label": "B"}]}]})");
  Frame();  // first-frame steps out of the way
  Recorder* a = Get<Recorder>("A");
  a->StartRoutine(JournalEachFrame());
  a->Invoke("Ping", 0.0f);
  FrameLoop::pollInput = [] { Journal().push_back("input"); };
  FrameLoop::triggerContacts = [] {
    Journal().push_back("contacts");
    Scene::Destroy(Active().Find("B"));
  };
  // The removal waits for the end of the frame: the object is still there
  // during the late steps and gone when the frame is drawn.
  FrameLoop::draw = [] { Journal().push_back("draw " + std::to_string(Active().ObjectCount())); };
  Journal().clear();
  Frame();
  EXPECT_EQ(Steps(), "input, Update A, Update B, routine, Ping A, contacts, OnDisable B, OnDestroy B, LateUpdate A, draw 1");
}

}  // namespace
}  // namespace tt::testing
