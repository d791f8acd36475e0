/*
 * Runs small coroutines on a Recorder and counts how far each gets per frame. Starting a routine
 * runs it to its first wait at once, and the scheduler resumes it as frames are stepped. The tests
 * cover waits, pausing, stopping, child routines, reuse of slots and frames, and delayed calls by
 * name. The routines report through pointers to the test's locals, so those must outlive any step
 * that can still run.
 */
#include "engine/core/delayed_calls.h"
#include "engine/routine/scheduler.h"
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {

namespace {

Routine Steps3(std::vector<std::string>* out) {
  out->push_back("one");
  co_await NextFrame();
  out->push_back("two");
  co_await NextFrame();
  out->push_back("three");
}

Routine WaitScaled(float s, int* done) {
  co_await Seconds(s);
  ++*done;
}

Routine WaitReal(float s, int* done) {
  co_await RealSeconds(s);
  ++*done;
}

// Never ends by itself. The count is one for the start plus one for each frame in which it is
// resumed.
Routine Counter(int* count) {
  while (true) {
    ++*count;
    co_await NextFrame();
  }
}

Routine Child(std::vector<std::string>* out) {
  out->push_back("child start");
  co_await NextFrame();
  out->push_back("child end");
}

Routine Parent(std::vector<std::string>* out) {
  out->push_back("parent start");
  co_await Child(out);
  out->push_back("parent end");
}

}  // namespace

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base SetUp must come first, since it registers the component types and resets the engine
    // that the scene is loaded into.
    EngineTest::SetUp();
    LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "A"}]}]})");
    owner = Get<Recorder>("A");
  }
  Recorder* owner = nullptr;
};

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndEachWaitTakesOneFrame) {
  std::vector<std::string> out;
  owner->StartRoutine(Steps3(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"one"}));
  Frame();
  EXPECT_EQ(out.size(), 2u);
  Frame();
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsDoNot) {
  int scaled = 0, real = 0;
  owner->StartRoutine(WaitScaled(0.5f, &scaled));
  owner->StartRoutine(WaitReal(0.5f, &real));
  // 29 frames of 1/60 s make about 0.483 s, just short of the wait.
  Frame(29);
  EXPECT_EQ(scaled + real, 0);
  Frame();  // the 30th frame of 1/60 s completes half a second
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(real, 1);

  Time::SetTimeScale(0);
  owner->StartRoutine(WaitScaled(0.1f, &scaled));
  owner->StartRoutine(WaitReal(0.1f, &real));
  Frame(60);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(real, 2);
  Time::SetTimeScale(1);
  // The scaled wait still has its full 0.1 s to go, and 6 frames of 1/60 s supply it.
  Frame(6);
  EXPECT_EQ(scaled, 2);
}

TEST_F(RoutineTest, StopAllPauseResumeAndDeactivation) {
  int a = 0, b = 0;
  RoutineHandle ha = owner->StartRoutine(Counter(&a));
  owner->StartRoutine(Counter(&b));
  Frame(2);
  EXPECT_EQ(a, 3);

  owner->PauseRoutine(ha);
  Frame(3);
  EXPECT_EQ(a, 3);
  // b had 3 like a, and took three more steps while a was paused.
  EXPECT_EQ(b, 6);
  owner->ResumeRoutine(ha);
  Frame();
  EXPECT_EQ(a, 4);  // the state was kept

  owner->StopAllRoutines();
  Frame(2);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 7);
  EXPECT_FALSE(RoutineScheduler::IsRunning(ha));

  owner->StartRoutine(Counter(&a));
  owner->gameObject().SetActive(false);
  owner->gameObject().SetActive(true);
  Frame(3);
  // One more than 4, from the first step at the start. Activating the object again does not bring
  // the routine back.
  EXPECT_EQ(a, 5);  // stopped with its object's deactivation
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  int a = 0;
  owner->StartRoutine(Counter(&a));
  Scene::Destroy(&owner->gameObject());
  Frame(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
  std::vector<std::string> out;
  owner->StartRoutine(Parent(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
  Frame();
  // The parent goes on in the same frame in which its child ends, so awaiting a child costs no
  // extra frame.
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

// Slots of ended routines are reused: an old handle must not reach the
// routine that took its slot, and frames come back from the pool, so a
// steady start-and-end cycle takes no new memory.
TEST_F(RoutineTest, AnEndedRoutinesHandleNeverReachesTheOneInItsSlotAndFramesAreReused) {
  std::vector<std::string> out;
  RoutineHandle first = owner->StartRoutine(Steps3(&out));
  Frame(2);
  EXPECT_FALSE(RoutineScheduler::IsRunning(first));
  int count = 0;
  RoutineHandle second = owner->StartRoutine(Counter(&count));
  EXPECT_NE(first, second);
  // Both calls use the ended routine's handle and must do nothing to the second routine.
  RoutineScheduler::Stop(first);
  RoutineScheduler::Pause(first);
  Frame();
  EXPECT_TRUE(RoutineScheduler::IsRunning(second));
  EXPECT_FALSE(RoutineScheduler::IsPaused(second));
  EXPECT_EQ(count, 2);
  RoutineScheduler::Stop(second);
  // Runs a parent and child once before the pool is measured, so that frames for both are already
  // there to be reused.
  owner->StartRoutine(Parent(&out));
  Frame(2);

  const size_t made = RoutineFramePool::Made();
  const size_t inUse = RoutineFramePool::InUse();
  for (int i = 0; i < 50; ++i) {
    owner->StartRoutine(Parent(&out));
    Frame();
  }
  Frame();
  EXPECT_EQ(RoutineFramePool::Made(), made);
  EXPECT_EQ(RoutineFramePool::InUse(), inUse);
}

TEST_F(RoutineTest, DelayedCallsByNameRunOnScaledTimeAndCanBeCancelled) {
  owner->Invoke("Ping", 0.25f);
  owner->Invoke("Ping", 1.0f);
  EXPECT_TRUE(owner->IsInvoking("Ping"));
  Journal().clear();
  // 15 frames of 1/60 s make 0.25 s, enough for the first call but not the one due at 1 s. The
  // cancel below removes that one, and the next 60 frames go past its due time to show it.
  Frame(15);
  EXPECT_NE(Steps().find("Ping A"), std::string::npos);
  Journal().clear();
  owner->CancelInvoke("Ping");
  Frame(60);
  EXPECT_EQ(Steps().find("Ping"), std::string::npos);
  EXPECT_FALSE(owner->IsInvoking("Ping"));

  EXPECT_FALSE(DelayedCalls::Invoke(owner, "Flag", 1));  // takes an argument: not callable by name
}

}  // namespace tt::testing
