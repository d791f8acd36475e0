/*
 * Computes where the camera stands for a given number of trunks and brings it there. An event
 * measures the scene into a Shape, Search bisects the distance until sampled points of chest,
 * stack and animals fit the screen, and the resulting offset goes to the RelativePlacement and,
 * after a broken trunk, into an ease that Update plays. Offsets count from the ground under the
 * tree. While `moving` is set the tree's move owns the camera, so trunk events and the ease stand
 * back.
 */
#include "game/player/camera_framing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_shake.h"
#include "game/framework/event_payloads.h"
#include "game/player/player_controller.h"
#include "game/powerups/camera_controller.h"
#include "game/tree/tree_controller.h"
#include "game/tree/trunk.h"
#include "game/ui/landscape_placement.h"
#include "game/ui/relative_placement.h"

namespace tt {

namespace {

constexpr int kAround = 12;     // points sampled on each ring
// Each step halves the interval: 88 units over 2^28 is less than a millionth of a unit.
constexpr int kSteps = 28;      // halvings of the distance range
constexpr float kNearest = 2.0f, kFarthest = 90.0f;  // camera distance behind the tree

Vec3 Around(int k, float radius, float y) {
  // Points lie 30 degrees apart, so k = 3 gives (0, y, radius) up to rounding.
  const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(kAround);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

}  // namespace

void CameraFraming::Awake() {
  cam_ = Handle<Camera>(GetComponent<Camera>());
  fov_ = Handle<CameraController>(GetComponent<CameraController>());
  shake_ = Handle<CameraShake>(GetComponent<CameraShake>());
  placement_ = Handle<RelativePlacement>(GetComponent<RelativePlacement>());
  ZoomForScreen();
}

namespace {
// The lowest edge on screen, 0..1 from the bottom, of the widgets standing
// over the middle of the screen (`column`: half its width, a share of the
// screen's). A widget not shown yet is measured where the screen's shape
// will put it.
float LowestEdge(const std::vector<Handle<RectTransform>>& widgets, float column) {
  const float width = static_cast<float>(std::max(1, Screen::width()));
  const float height = static_cast<float>(std::max(1, Screen::height()));
  // With no widget over the column the whole screen height is free, so the answer is 1.
  float bottom = 1.0f;
  for (const Handle<RectTransform>& r : widgets) {
    const RectTransform* rt = r.get();
    if (rt == nullptr) continue;
    if (LandscapePlacement* p = rt->GetComponent<LandscapePlacement>()) p->Place();
    const Rect on = rt->ScreenRect();
    // A widget counts as soon as it overlaps the column, even partly: with column 0.12 that is the
    // strip from 0.38 to 0.62 of the width.
    if (on.x > width * (0.5f + column) || on.x + on.width < width * (0.5f - column)) continue;
    bottom = std::min(bottom, on.y / height);
  }
  return bottom;
}
}  // namespace

float CameraFraming::HeaderBottom() const { return LowestEdge(header, column); }

float CameraFraming::BannerBottom() const { return LowestEdge(banners, column); }

Vec3 CameraFraming::GroundUnderTree() const {
  const TreeController* t = tree.get();
  if (t == nullptr) return {};
  // Without a ground model the ground is taken to lie layerUpFactor below the tree's origin.
  if (const GameObject* ground = t->layersModel.get()) return ground->transform().position();
  return t->transform().position() - Vec3{0, t->layerUpFactor, 0};
}

// The chest's highest point above its origin and its farthest reach from its
// spin axis, from the bounds of its meshes as they stand.
void CameraFraming::MeasureChest() {
  const TreeController* t = tree.get();
  const TopTrunk* chest = t != nullptr ? t->treeTop.get() : nullptr;
  if (chest == nullptr) return;
  const Vec3 axis = chest->transform().position();
  float top = 0.0f, reach = 0.0f;
  for (const Handle<MeshRenderer>& h : chest->meshFilters) {
    const MeshRenderer* part = h.get();
    if (part == nullptr || part->mesh == nullptr) continue;
    const MeshBounds b = part->mesh->Bounds();
    // All eight corners go through the part's transform, because a rotated or scaled part can have
    // any of them as its highest or farthest.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local = b.Corner(corner);
      const Vec3 world = part->transform().TransformPoint(local);
      top = std::max(top, world.y - axis.y);
      reach = std::max(reach, std::hypot(world.x - axis.x, world.z - axis.z));
    }
  }
  // A chest without usable meshes leaves the last good measures, or the defaults, in place.
  if (top > 0.0f) chestTop_ = top;
  if (reach > 0.0f) chestReach_ = reach;
}

void CameraFraming::ZoomForScreen() {
  if (Camera* c = cam_.get()) c->zoom = Screen::Landscape() && landscapeZoom > 0.0f ? landscapeZoom : 1.0f;
}

CameraFraming::Shape CameraFraming::MeasureShape(int trunks) const {
  Shape s;
  const Quat rot = transform().rotation();
  s.right = rot * Vec3::Right();
  s.up = rot * Vec3::Up();
  s.forward = rot * Vec3::Forward();
  if (const Camera* c = cam_.get()) s.nearPlane = c->nearClipPlane;
  // The framing is for the calm view: fever's wider view only adds room.
  float fov = cam_.get() != nullptr ? cam_->fieldOfView : 60.0f;
  // The controller's limit replaces the camera's current field of view, so a framing worked out
  // during fever does not depend on how wide the view is just then.
  if (const CameraController* cc = fov_.get()) fov = cc->fovLimits.y;
  const float zoom = cam_.get() != nullptr && cam_->zoom > 0.0f ? cam_->zoom : 1.0f;
  // Zoom divides the tangent, not the angle: 60 degrees gives 0.577, and a zoom of 1.5 makes it
  // 0.385.
  s.tanHalf = std::tan(fov * Mathf::Deg2Rad * 0.5f) / zoom;
  s.aspect = Camera::ScreenAspect();
  const PlayerController* p = player.get();
  s.thrower = (p != nullptr ? p->offset : Vec3{0, 0, -6.5f}) +
              (thrower.get() != nullptr ? thrower->localPosition : Vec3{});
  s.header = HeaderBottom();
  s.limit = std::min(s.header, BannerBottom()) - topGap;
  const float trunk = tree.get() != nullptr ? tree->upFactor : 1.0f;
  // With trunks 1 unit high, 5 of them, a chest top of 1.2 and no rise, the top to keep in view is
  // at 6.2.
  s.stackTop = trunk * static_cast<float>(std::max(0, trunks)) + chestTop_ + chestRise;
  // A wide window's ad sits in the middle of its foot, under the thrower.
  s.throwerAt = Screen::Landscape() && landscapeThrowerHeight > 0.0f ? landscapeThrowerHeight : throwerHeight;
  const float tuning[] = {throwerHeight, fill.y,      sideMargin,  outerRing, animalReach,
                          animalHeight,  stackRadius, chestReach_, 0.0f};
  std::copy(std::begin(tuning), std::end(tuning), s.tuning);
  return s;
}

Vec3 CameraFraming::FrameFor(int trunks) const {
  const Shape s = MeasureShape(trunks);
  // Only counts 0 to 31 have a slot to be remembered in; for others the search runs on each call.
  if (trunks < 0 || trunks >= kRemembered) return Search(s);
  Framed& f = framed_[static_cast<size_t>(trunks)];
  if (!f.valid || std::memcmp(&f.shape, &s, sizeof(Shape)) != 0) f = Framed{s, Search(s), true};
  return f.offset;
}

Vec3 CameraFraming::Search(const Shape& s) const {
  const float atHeight = s.throwerAt;
  // A point at screen height h has view y = (2h - 1) * tanHalf * view z. For h = 0.17 and tanHalf
  // = 0.577 the factor k is about -0.381, negative because the thrower is below the middle.
  const float k = (2.0f * atHeight - 1.0f) * s.tanHalf;
  const Vec3 q = s.thrower;
  // The camera's height for a distance d behind the tree that puts the
  // thrower at `throwerHeight` on screen: solve view y = k * view z.
  auto cameraAt = [&](float d) {
    const float qz = q.z + d;
    // `a` is the thrower's height minus the camera's, from writing view y and view z out in up and
    // forward. For a level camera it is k * qz: with the thrower 10 units ahead, a = -3.81, so the
    // camera stands 3.81 above it.
    const float a = (k * (q.x * s.forward.x + qz * s.forward.z) - q.x * s.up.x - qz * s.up.z) /
                    (s.up.y - k * s.forward.y);
    return Vec3{0.0f, q.y - a, -d};
  };
  auto view = [&](Vec3 c, Vec3 p, Vec3& out) {
    const Vec3 v = p - c;
    const float z = Vec3::Dot(v, s.forward);
    // A point nearer than the near plane cannot be projected usefully, and one behind the camera
    // would come out mirrored, so the distance is rejected.
    if (z < s.nearPlane) return false;
    out = {0.5f + 0.5f * Vec3::Dot(v, s.right) / (z * s.tanHalf * s.aspect),
           0.5f + 0.5f * Vec3::Dot(v, s.up) / (z * s.tanHalf), z};
    return true;
  };
  // The room between thrower and header. The floor of 0.05 keeps the division in `fits` away from
  // zero and negative values when the header hangs low.
  const float band = std::max(0.05f, s.header - atHeight);
  const float ring = outerRing + animalReach;
  // The points do not move with the camera: placed once, not at each step.
  struct Ring {
    Vec3 chest, foot, animalFoot, animalTop;
  };
  std::array<Ring, kAround> around;
  for (int i = 0; i < kAround; ++i)
    around[static_cast<size_t>(i)] = {Around(i, chestReach_, s.stackTop), Around(i, stackRadius, 0.0f),
                                      Around(i, ring, 0.0f), Around(i, ring, animalHeight)};
  // A distance fits when all points are in front of the camera, the animal ring keeps its side
  // margins, the chest top stays under the limit, and the stack takes at most fill.y of the band:
  // with a band of 0.63 and 0.6, at most 0.378 of the screen height.
  auto fits = [&](float d) {
    const Vec3 c = cameraAt(d);
    float top = 0.0f, foot = 1.0f;
    Vec3 v;
    for (const Ring& r : around) {
      if (!view(c, r.chest, v)) return false;
      top = std::max(top, v.y);
      if (!view(c, r.foot, v)) return false;
      foot = std::min(foot, v.y);
      for (const Vec3& p : {r.animalFoot, r.animalTop}) {
        if (!view(c, p, v)) return false;
        if (v.x < sideMargin || v.x > 1.0f - sideMargin) return false;
      }
    }
    return top <= s.limit && (top - foot) / band <= fill.y;
  };
  const float zoom = cam_.get() != nullptr && cam_->zoom > 0.0f ? cam_->zoom : 1.0f;
  // The thrower's z is negative, so -q.z is its distance behind the tree: at -6.5, with
  // throwerDistance 4 and zoom 1.5, the search starts at 12.5. The far end is raised if needed so
  // the range never turns inside out.
  float nearD = std::max(kNearest, -q.z + throwerDistance * zoom), farD = std::max(kFarthest, nearD);
  // The nearest allowed distance gives the largest picture, so if it fits there is nothing to
  // search.
  if (fits(nearD)) return cameraAt(nearD);
  for (int i = 0; i < kSteps; ++i) {
    const float mid = 0.5f * (nearD + farD);
    (fits(mid) ? farD : nearD) = mid;
  }
  return cameraAt(farD);
}

void CameraFraming::OnTreeMoving(const Payload&) {
  // Later calls during the same move stop here, so the framing is worked out once per move.
  if (moving) return;
  moving = true;
  // An ease still running is dropped, or it would resume from stale offsets after the move.
  easeLeft_ = 0.0f;
  const TreeController* t = tree.get();
  if (t == nullptr) return;
  // The chest's size and the zoom both enter the shape that FrameFor measures, so they must be
  // brought up to date before it runs.
  MeasureChest();
  ZoomForScreen();
  framedTrunks = t->maxTreeSize;
  framedOffset = FrameFor(framedTrunks);
  // The move carries the camera from where it stands to the framing.
  if (RelativePlacement* placement = placement_.get())
    placement->offset = framedOffset - Vec3{0, t->layerUpFactor, 0};
}

void CameraFraming::OnTreeMoved() { moving = false; }

void CameraFraming::OnTrunkDestroyed(const Payload& data) {
  if (data[events::Destroyed::ignore] || moving) return;
  const TreeController* t = tree.get();
  if (t == nullptr) return;
  const int trunks = std::max(0, t->treeSize);
  if (trunks == framedTrunks) return;
  const Vec3 ground = GroundUnderTree();
  const CameraShake* s = shake_.get();
  // During a shake the shake's base position is used, so the momentary jolt does not become the
  // start of the ease.
  easeFrom_ = (s != nullptr ? s->originalPosition : transform().position()) - ground;
  framedTrunks = trunks;
  ZoomForScreen();
  framedOffset = easeTo_ = FrameFor(trunks);
  easeLeft_ = easeTime;
  if (RelativePlacement* placement = placement_.get())
    placement->offset = framedOffset - Vec3{0, t->layerUpFactor, 0};
}

void CameraFraming::Update() {
  if (easeLeft_ <= 0.0f || moving) return;
  // Unscaled time keeps the ease at its own length whatever the time scale.
  easeLeft_ = std::max(0.0f, easeLeft_ - Time::UnscaledDeltaTime());
  const float t = easeTime > 0.0f ? 1.0f - easeLeft_ / easeTime : 1.0f;
  // Smoothstep starts and ends at zero speed: a quarter of the way through, t = 0.25 gives 0.156,
  // and t = 1 gives exactly 1, so the last step lands on the target.
  const float eased = t * t * (3.0f - 2.0f * t);
  // The ground is read anew each frame, so the ease follows it if it shifts.
  transform().SetPosition(GroundUnderTree() + Vec3::LerpUnclamped(easeFrom_, easeTo_, eased));
  // A shake running now shakes around the eased place.
  if (CameraShake* s = shake_.get()) s->UpdateData();
}

void CameraFraming::Reflect(TypeBuilder<CameraFraming>& b) {
  b.Name("CameraFraming");
  b.Field("tree", &CameraFraming::tree)
      .Field("player", &CameraFraming::player)
      .Field("thrower", &CameraFraming::thrower)
      .Field("header", &CameraFraming::header)
      .Field("banners", &CameraFraming::banners)
      .Field("fill", &CameraFraming::fill)
      .Field("throwerHeight", &CameraFraming::throwerHeight)
      .Field("landscapeThrowerHeight", &CameraFraming::landscapeThrowerHeight)
      .Field("sideMargin", &CameraFraming::sideMargin)
      .Field("topGap", &CameraFraming::topGap)
      .Field("column", &CameraFraming::column)
      .Field("outerRing", &CameraFraming::outerRing)
      .Field("animalReach", &CameraFraming::animalReach)
      .Field("animalHeight", &CameraFraming::animalHeight)
      .Field("stackRadius", &CameraFraming::stackRadius)
      .Field("chestRise", &CameraFraming::chestRise)
      .Field("easeTime", &CameraFraming::easeTime)
      .Field("landscapeZoom", &CameraFraming::landscapeZoom)
      .Field("throwerDistance", &CameraFraming::throwerDistance)
      .Field("framedOffset", &CameraFraming::framedOffset)
      .Field("framedTrunks", &CameraFraming::framedTrunks)
      .Field("moving", &CameraFraming::moving)
      .Method("OnTreeMoving", &CameraFraming::OnTreeMoving)
      .Method("OnTreeMoved", &CameraFraming::OnTreeMoved)
      .Method("OnTrunkDestroyed", &CameraFraming::OnTrunkDestroyed);
}

}  // namespace tt
