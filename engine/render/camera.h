#pragma once
// A perspective camera looking along its object's +z. Its view is the
// inverse of the object's world position and rotation (scale is ignored).
//
// Spaces: viewport (0, 0) bottom left to (1, 1) top right; screen in pixels
// from the bottom left (Screen's size); in both, z is the depth in world
// units in front of the camera.
#include "engine/core/component.h"
#include "engine/math/mat4.h"
#include "engine/math/ray.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Scene;

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // run-time: narrows the view by this factor beyond fieldOfView (a wide
  // window frames the field closer than a phone does, whatever field of
  // view fever asks for).
  float zoom = 1.0f;

  // The vertical field of view drawn, in degrees: fieldOfView narrowed by zoom.
  float ViewFieldOfView() const;

  // The first active camera tagged "MainCamera" in the running scene, else
  // the first one that became active; null when there is none.
  static Camera* main();
  static Camera* FindMain(const Scene& scene);

  // Screen width over height.
  static float ScreenAspect();

  Mat4 worldToCameraMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // From the near plane through the point, away from the camera.
  Ray ViewportPointToRay(Vec3 viewport) const;
  Ray ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

  static void Reflect(TypeBuilder<Camera>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tt
