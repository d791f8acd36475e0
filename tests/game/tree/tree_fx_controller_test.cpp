// The stack's motions in the real scene: dips cut short by newer ones, the
// sinking's timing and target, the debris and the camera shakes.
#include <cmath>

#include "game/camera/camera_shake.h"
#include "game/tree/particle_pool.h"
#include "tests/game/tree/tree_fixture.h"

namespace tt::testing {
namespace {

class TreeMotion : public TreeScene {
 protected:
  // Frames until the camera is back at rest after a shake that starts now or soon.
  int ShakenFrames(int limit = 120) {
    CameraShake* shake = CameraShake::Instance();
    int shaken = 0;
    for (int i = 0; i < limit; ++i) {
      Step(1);
      if (!(shake->transform().position() == shake->originalPosition)) ++shaken;
    }
    return shaken;
  }
};

TEST_F(TreeMotion, EachDipCutsThePreviousOneShortWithoutAJump) {
  LoadAndSettle();
  TreeFXController* fx = Fx();
  int ended = 0;
  float last = RootHeight(), worstStep = 0;
  auto sample = [&] {
    worstStep = std::max(worstStep, std::fabs(RootHeight() - last));
    last = RootHeight();
  };
  for (int hit = 0; hit < 3; ++hit) {
    fx->AnimateCollapse(0.5f + 0.1f * hit, true, [&] { ++ended; });
    sample();
    // The cut dip delivered its ending the moment it was replaced.
    EXPECT_EQ(ended, hit);
    Step(2);
    sample();
  }
  Step(30);
  sample();
  EXPECT_EQ(ended, 3);
  EXPECT_FALSE(fx->collapsing);
  EXPECT_NEAR(RootHeight(), kRestHeight - 0.7f, 1e-4f);
  EXPECT_LT(worstStep, 0.2f) << "the stack jumped";
}

TEST_F(TreeMotion, ASinkingFromADipHeadsForItsDepthBelowRestInAFewFixedSteps) {
  LoadAndSettle();
  TreeFXController* fx = Fx();
  fx->AnimateCollapse(0.3f, true);
  Step(30);
  ASSERT_NEAR(RootHeight(), kRestHeight - 0.3f, 1e-4f);

  bool ended = false;
  fx->AnimateCollapse(2.5f, false, [&] { ended = true; });
  const float first = RootHeight();
  EXPECT_LT(first, kRestHeight - 0.3f);
  EXPECT_GT(first, kRestHeight - 2.5f);
  // 0.1 of fixed-step time at 0.02 a frame, whatever the frame time.
  int frames = 0;
  while (!ended && frames < 20) {
    Step(1);
    ++frames;
  }
  EXPECT_TRUE(ended);
  EXPECT_LE(frames, 6);
  EXPECT_GE(frames, 4);
  EXPECT_NEAR(RootHeight(), kRestHeight - 2.5f, 1e-4f);
}

TEST_F(TreeMotion, DebrisAlwaysBurstsAtTheRestPositionOfTheStack) {
  LoadAndSettle();
  TreeFXController* fx = Fx();
  fx->AnimateCollapse(2.0f, false);
  Step(20);
  fx->AnimateCollapse(2.4f, true);
  int bursting = 0;
  for (const Handle<TrunkFX>& h : Get<ParticlePool>("TreeDebris")->GetList()) {
    TrunkFX* burst = h.get();
    if (burst == nullptr || !burst->gameObject().activeSelf()) continue;
    ++bursting;
    EXPECT_EQ(burst->transform().position(), fx->initialPosition);
  }
  EXPECT_EQ(bursting, 2);
  // A finished burst hides itself and is free in its pool again.
  Step(120);
  for (const Handle<TrunkFX>& h : Get<ParticlePool>("TreeDebris")->GetList())
    EXPECT_FALSE(h.get()->gameObject().activeSelf());
}

TEST_F(TreeMotion, FeverMakesTheShakesOfTheStackLonger) {
  struct Case {
    bool fever;
    bool dip;
    float seconds;
  };
  const Case cases[] = {{false, true, 0.12f}, {false, false, 0.15f}, {true, true, 0.32f}, {true, false, 0.35f}};
  LoadAndSettle();
  TreeFXController* fx = Fx();
  for (const Case& c : cases) {
    fx->OnFeverModeStateChanged(Payload{Box(c.fever)});
    fx->AnimateCollapse(1.0f, c.dip);
    const int expected = static_cast<int>(std::lround(c.seconds * 60.0f));
    const int shaken = ShakenFrames();
    EXPECT_GE(shaken, expected) << (c.fever ? "fever " : "") << (c.dip ? "dip" : "sinking");
    EXPECT_LE(shaken, expected + 2) << (c.fever ? "fever " : "") << (c.dip ? "dip" : "sinking");
  }
}

}  // namespace
}  // namespace tt::testing
