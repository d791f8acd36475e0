// The camera shake on the real scene's camera: unscaled time, overlapping
// shakes, and the rest position it returns to.
#include "game/camera/camera_shake.h"

#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

TEST_F(Scenario, ShakesOverlapRunInUnscaledTimeAndLeaveTheCameraAtRest) {
  LoadScene();
  CameraShake* shake = CameraShake::Instance();
  ASSERT_NE(shake, nullptr);
  Transform& cam = shake->transform();
  // The zone's announcement recorded the camera's place as its rest.
  const Vec3 rest = cam.position();
  EXPECT_EQ(shake->originalPosition, rest);
  EXPECT_FLOAT_EQ(shake->depth, rest.z);

  Time::SetTimeScale(0);  // paused: the shake still plays
  shake->Shake(0.2f, 1.0f);
  Frames(6);
  shake->Shake(0.3f, 0.5f);
  bool moved = false;
  int frames = 0;
  for (; frames < 60 && !(cam.position() == rest && frames > 0); ++frames) {
    Frames(1);
    moved = moved || !(cam.position() == rest);
    EXPECT_FLOAT_EQ(cam.position().z, rest.z) << "never towards the tree";
  }
  Time::SetTimeScale(1);
  EXPECT_TRUE(moved);
  // The later shake ends last, 0.3 s after it began.
  EXPECT_GE(frames, 18);
  EXPECT_LE(frames, 20);
  EXPECT_EQ(cam.position(), rest);

  shake->UpdateValues(Payload{Box(0), Box(0.4f), Box(0.9f)});
  EXPECT_FLOAT_EQ(shake->defaultDuration, 0.4f);
  EXPECT_FLOAT_EQ(shake->defaultIntensity, 0.9f);
}

}  // namespace
}  // namespace tt::testing
