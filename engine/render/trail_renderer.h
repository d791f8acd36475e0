#pragma once
// A ribbon left behind by a moving object: a point is dropped each time the
// object has moved minVertexDistance from the last one, and each point lives
// `time` seconds (scaled time). Width and colour run from the head (at the
// object, 0) to the tail (the oldest point, 1).
//   {"type": "TrailRenderer", "time": 0.25, "startWidth": 0.15, "endWidth": 0,
//    "startColor": "#ffffff", "endColor": "#ffffff00"}
// A widthCurve with keys, when given, multiplies startWidth along the trail
// instead of the start-to-end blend. Points sit in a ring of maxPoints
// reserved at creation; when it is full the oldest point makes room.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "engine/render/render_device.h"
#include "engine/render/render_enums.h"

namespace tt {

// What a trail is configured with: kept apart so that a copy can take all of
// it and still start with its own empty ring in place.
struct TrailSettings {
  float time = 0.5f;
  float minVertexDistance = 0.1f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  AnimationCurve widthCurve;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  bool emitting = true;
  BlendMode blend = BlendMode::Alpha;
  int maxPoints = 64;
};

class TrailRenderer : public Component, public TrailSettings {
 public:
  TrailRenderer() = default;
  // A copy of a template may wait in an inactive pool until it first flies:
  // its ring is made here, at the copy, not in the frame of the throw.
  TrailRenderer(const TrailRenderer& other);

  struct Point {
    Vec3 position;
    float birth = 0.0f;  // on the trail's own clock
  };

  // Forgets every point; the trail starts again from where the object is.
  void Clear();
  // Stored points, oldest first (the head at the object is not one of them).
  int positionCount() const { return run_.count; }
  Vec3 GetPosition(int index) const;

  // One step; LateUpdate calls it with the frame time.
  void Step(float dt);
  // Appends the ribbon (stored points, then the object's position).
  void AppendStrip(FrameDesc& out) const;

  static void Reflect(TypeBuilder<TrailRenderer>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Reserve();
  const Point& At(int index) const;  // 0 = oldest

  // A copy starts with no points of its own.
  struct Run {
    Run() = default;
    Run(const Run&) {}
    Run& operator=(const Run&) { return *this; }

    std::vector<Point> ring;
    int first = 0;
    int count = 0;
    float clock = 0.0f;
  };
  Run run_;
};

}  // namespace tt
