/*
 * Turns world points into viewport and screen points and back, for a camera placed by its object's
 * transform. WorldToViewportPoint applies the view matrix and the perspective divide, and
 * ViewportToWorldPoint undoes both. They take their angle from ViewFieldOfView, as
 * ProjectionMatrix does, so zoom moves points and picture alike. OnEnable and OnDisable keep the
 * list that FindMain searches.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/enabled_list.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"

namespace tt {

namespace {

float TanHalfFov(float fov) { return std::tan(fov * Mathf::Deg2Rad * 0.5f); }

}  // namespace

Camera* Camera::main() { return FindMain(SceneManager::Active()); }

Camera* Camera::FindMain(const Scene& scene) {
  Camera* firstActive = nullptr;
  for (Camera* camera : EnabledList<Camera>::Items()) {
    if (&camera->gameObject().scene() != &scene) continue;
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    // Only a fallback: the loop goes on, since a tagged camera may come later in the list.
    if (firstActive == nullptr) firstActive = camera;
  }
  return firstActive;
}

void Camera::OnEnable() { EnabledList<Camera>::Add(this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

float Camera::ScreenAspect() {
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Unit scale keeps view depth in world units; ViewportToWorldPoint relies on this when it goes
  // back with rotation and position alone.
  return Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
}

float Camera::ViewFieldOfView() const {
  if (zoom == 1.0f || zoom <= 0.0f) return fieldOfView;
  // Zoom divides the tangent, not the angle, so the picture grows by exactly that factor: 60
  // degrees at zoom 2 gives 2 * atan(0.577 / 2), about 32.2 degrees.
  return 2.0f * std::atan(TanHalfFov(fieldOfView) / zoom) * Mathf::Rad2Deg;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return Mat4::Perspective(ViewFieldOfView(), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  // At zero depth the divide has no answer, so the centre stands in. A point behind the camera has
  // negative z and comes out mirrored, so callers need to look at z.
  if (std::fabs(view.z) < 1e-7f) return {0.5f, 0.5f, view.z};
  const float tanHalf = TanHalfFov(ViewFieldOfView());
  const float aspect = ScreenAspect();
  // The perspective divide by depth, then -1..1 to 0..1.
  const float x = view.x / (view.z * tanHalf * aspect);
  const float y = view.y / (view.z * tanHalf);
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const float tanHalf = TanHalfFov(ViewFieldOfView());
  const float depth = viewport.z;
  const Vec3 view{(viewport.x * 2.0f - 1.0f) * tanHalf * ScreenAspect() * depth,
                  (viewport.y * 2.0f - 1.0f) * tanHalf * depth, depth};
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  const float w = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
  const float h = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
  return {screen.x / w, screen.y / h, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height()),
          viewport.z};
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  const Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // One unit deeper, so the two points differ even when nearClipPlane is 0 and the direction can
  // be normalised.
  const Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
  return Ray{nearPoint, (farPoint - nearPoint).Normalized()};
}

void Camera::Reflect(TypeBuilder<Camera>& b) {
  b.Name("Camera");
  b.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("zoom", &Camera::zoom);
}

}  // namespace tt
