#pragma once
// Frames the standing tree: picks how far behind and how high above the
// tree the camera stands so that the stack with its chest fills a good part
// of the screen between the header and the thrower, as large as the outer
// ring of animals allows, its top clear of the header and the banner slot.
// The thrower stays at one height on screen (above the ad banner, between
// the power-up buttons). The camera keeps its authored pitch.
//
// The framing is worked out when a tree starts to move in (it becomes the
// camera's RelativePlacement offset, so the move carries the camera there)
// and again each time the stack sinks, eased. Pure presentation: nothing of
// the play depends on where the camera stands.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class Camera;
class CameraController;
class CameraShake;
class PlayerController;
class RectTransform;
class RelativePlacement;
class TreeController;

class CameraFraming : public Component {
 public:
  // configured
  Handle<TreeController> tree;
  Handle<PlayerController> player;
  Handle<Transform> thrower;            // the launcher, a child of the player
  std::vector<Handle<RectTransform>> header;   // the tree's top stays below these
  std::vector<Handle<RectTransform>> banners;  // ... and below these
  Vec2 fill{0.45f, 0.6f};      // x: the least share of the band, y: the share aimed at
  float throwerHeight = 0.17f;  // viewport y of the thrower
  float landscapeThrowerHeight = 0.0f;  // ... on a wide screen; 0: the same
  float sideMargin = 0.03f;     // viewport share kept free beside the outer ring
  float topGap = 0.015f;        // viewport share between the chest's top and the header
  // Half the width of the middle of the screen, as a share of it: only the
  // header's widgets and banners standing over it bound the tree (on a wide
  // screen the level and the fever gauge stand to its side).
  float column = 0.12f;
  float outerRing = 4.1f;       // radius of the outermost ring of animals
  float animalReach = 0.7f;     // half the width of the widest animal
  float animalHeight = 1.3f;
  float stackRadius = 1.0f;     // of the trunks, at the foot of the stack
  float chestRise = 0.0f;       // how high the chest leaps when struck and when it opens
  float easeTime = 0.45f;       // seconds (unscaled) between two framings
  // How much closer a landscape window looks: it has width to spare, and at
  // the phone's field of view a short stack stays small however near the
  // camera comes while the thrower stays in sight.
  float landscapeZoom = 1.0f;
  // The camera stands at least this far behind the thrower, times its zoom,
  // so the thrower never looks bigger than that: a short stack on a wide
  // screen would otherwise bring the camera so near that the thrower fills
  // the screen's foot.
  float throwerDistance = 0.0f;
  // run-time
  Vec3 framedOffset{};  // camera position relative to the ground under the tree
  int framedTrunks = -1;
  bool moving = false;  // the tree's move carries the camera

  // Where the camera stands, relative to the ground at the tree's foot, to
  // frame a stack of `trunks` trunks with the chest on top.
  Vec3 FrameFor(int trunks) const;

  // Answers the tree's move: on its first step frames the tree that grew.
  void OnTreeMoving(const Payload& data);
  void OnTreeMoved();
  // The stack sank by one trunk: frame what is left, eased.
  void OnTrunkDestroyed(const Payload& data);

  static void Reflect(TypeBuilder<CameraFraming>& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Everything the search needs, read once per framing; positions are
  // relative to the ground under the tree.
  struct Shape {
    Vec3 right, up, forward;
    float tanHalf = 0.5f, aspect = 0.5f, nearPlane = 0.3f;
    Vec3 thrower;
    float header = 0.8f;  // viewport y of the header's bottom
    float limit = 0.8f;   // the chest's top stays below this
    float stackTop = 5.0f;
    float throwerAt = 0.17f;  // viewport y of the thrower in this window
    // The tuning the search reads besides.
    float tuning[9] = {};
  };
  // A framing worked out, with all it was worked out from: the stack sinks
  // through the same counts tree after tree, and the search is the costliest
  // step of the frame that breaks a trunk.
  struct Framed {
    Shape shape;
    Vec3 offset;
    bool valid = false;
  };
  static constexpr int kRemembered = 32;  // trunk counts

  Shape MeasureShape(int trunks) const;
  Vec3 Search(const Shape& s) const;
  float HeaderBottom() const;
  float BannerBottom() const;
  Vec3 GroundUnderTree() const;
  void MeasureChest();
  void ZoomForScreen();

  Handle<Camera> cam_;
  Handle<CameraController> fov_;
  Handle<CameraShake> shake_;
  Handle<RelativePlacement> placement_;
  float chestTop_ = 1.2f;    // above the chest's origin
  float chestReach_ = 1.0f;  // from its spin axis
  // The ease from one framing to the next, in offsets from the ground.
  Vec3 easeFrom_{}, easeTo_{};
  float easeLeft_ = 0.0f;
  mutable std::array<Framed, kRemembered> framed_{};
};

}  // namespace tt
