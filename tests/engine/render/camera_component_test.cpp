/*
 * Checks that the camera's conversions between world, viewport and screen space agree with one
 * another, with the ray it casts and with the matrices the frame builder fills in. Tests place a
 * tagged camera in the fixture's scene, push points through one conversion and compare with its
 * inverse or a value worked out by hand. The pixel numbers rest on a screen 540 wide and 960 high.
 * The last test covers which camera counts as main.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/scene_renderer.h"
#include "tests/engine/render/render_component_fixture.h"

namespace tt::testing {
namespace {

class CameraTest : public RenderComponentTest {
 protected:
  Camera* MakeCamera(Vec3 position, Vec3 euler, float fov = 60.0f) {
    GameObject* o = Make("Camera");
    // The tag is set before the component is added, so the selection test can tell this camera
    // from an untagged one.
    o->tag = Camera::kMainCameraTag;
    o->transform().localPosition = position;
    o->transform().SetLocalEulerAngles(euler);
    Camera* c = o->AddComponent<Camera>();
    c->fieldOfView = fov;
    return c;
  }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ViewportAndWorldRoundTripFromAnyPose) {
  struct Pose {
    Vec3 position, euler;
    float fov;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, 60}, {{0, 6, -10}, {20, 0, 0}, 45}, {{3, 2, -4}, {10, -35, 5}, 75}};
  const Vec3 viewports[] = {{0.5f, 0.5f, 10}, {0, 0, 1}, {1, 1, 25}, {0.25f, 0.8f, 3.5f}};
  for (const Pose& pose : poses) {
    SCOPED_TRACE(pose.fov);
    Camera* cam = MakeCamera(pose.position, pose.euler, pose.fov);
    for (Vec3 v : viewports) {
      const Vec3 world = cam->ViewportToWorldPoint(v);
      ExpectNear(cam->WorldToViewportPoint(world), v);
      // The depth is measured along the view direction.
      EXPECT_NEAR(Vec3::Dot(world - pose.position, cam->transform().forward()), v.z, 1e-3f);
      ExpectNear(cam->ScreenToWorldPoint(cam->ViewportToScreenPoint(v)), world);
    }
    // The pose's camera is destroyed before the next is made, so tagged cameras do not pile up in
    // the scene.
    Scene::Destroy(&cam->gameObject());
  }
}

TEST_F(CameraTest, ScreenPixelsMapToViewportFromTheBottomLeft) {
  Camera* cam = MakeCamera({}, {});
  // 270 of 540 pixels is 0.5 across, and 240 of 960 is 0.25 up from the bottom.
  ExpectNear(cam->ScreenToViewportPoint({270, 240, 0}), {0.5f, 0.25f, 0});
  ExpectNear(cam->ViewportToScreenPoint({1, 1, 2}), {540, 960, 2});
  // Straight ahead lands in the middle; right and up stay right and up.
  ExpectNear(cam->WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 5});
  const Vec3 upRight = cam->WorldToViewportPoint({1, 1, 5});
  EXPECT_GT(upRight.x, 0.5f);
  EXPECT_GT(upRight.y, 0.5f);
}

TEST_F(CameraTest, AWiderFieldOfViewBringsPointsTowardsTheMiddle) {
  Camera* cam = MakeCamera({}, {}, 40);
  const float narrow = cam->WorldToViewportPoint({0, 1, 5}).y;
  cam->fieldOfView = 80;
  const float wide = cam->WorldToViewportPoint({0, 1, 5}).y;
  EXPECT_GT(narrow, wide);
  EXPECT_GT(wide, 0.5f);
}

TEST_F(CameraTest, ScreenPointRayPassesThroughThePointSeenThere) {
  Camera* cam = MakeCamera({1, 4, -8}, {15, 10, 0});
  const Vec3 target{2, 1, 6};
  const Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
  EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
  const float along = Vec3::Dot(target - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), target, 1e-3f);
  // The ray starts on the near plane, not at the eye: its origin's depth along the view direction
  // is the near clip distance.
  EXPECT_NEAR(Vec3::Dot(ray.origin - Vec3{1, 4, -8}, cam->transform().forward()), cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, MatchesWhatTheFrameProjects) {
  Camera* cam = MakeCamera({0, 3, -9}, {12, -8, 0}, 50);
  FrameDesc frame;
  BuildFrame(Active(), frame, Screen::width(), Screen::height());
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 5, 4}, Vec3{-3, 1, 10}}) {
    const Vec4 clip = frame.projection * (frame.view * Vec4{p.x, p.y, p.z, 1});
    const Vec3 v = cam->WorldToViewportPoint(p);
    // Dividing by w gives -1..1, and (n + 1) / 2 turns that into the viewport's 0..1, so 0 becomes
    // 0.5.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, v.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, v.y, 1e-4f);
  }
}

TEST_F(CameraTest, MainPrefersTheActiveTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = Make("Overlay")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), tagged);
  // Being inactive outweighs the tag: the untagged camera takes over until it is disabled too.
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tt::testing
