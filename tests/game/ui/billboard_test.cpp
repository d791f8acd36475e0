/*
 * Moves the main camera to two places around a fixed sign and checks, one frame after each move,
 * that the sign's forward axis points at the camera.
 */
#include "game/ui/billboard.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "tests/game/ui/anim_test_support.h"

namespace tt::testing {

TEST_F(AnimTest, BillboardTurnsItsForwardAxisToTheCameraAsItMoves) {
  GameObject* camObject = scene().CreateObject("Camera");
  camObject->tag = Camera::kMainCameraTag;
  camObject->AddComponent<Camera>();
  camObject->transform().SetPosition({0, 5, -10});
  GameObject* sign = scene().CreateObject("Sign");
  sign->transform().SetPosition({3, 1, 4});
  sign->AddComponent<Billboard>();

  for (Vec3 camAt : {Vec3{0, 5, -10}, Vec3{-8, 2, 6}}) {
    camObject->transform().SetPosition(camAt);
    Frames(1);
    Vec3 toCamera = (camAt - sign->transform().position()).Normalized();
    // Both vectors have length one, so their dot product reaches 1 when they point the same way.
    EXPECT_NEAR(Vec3::Dot(sign->transform().forward(), toCamera), 1.0f, 1e-4f);
  }
}

}  // namespace tt::testing
