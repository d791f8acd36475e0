/*
 * Records where a moving object has been in a ring of timestamped points and turns them into a
 * ribbon for the frame. LateUpdate passes the frame time to Step, which drops expired points at
 * the old end and may add one at the new end; AppendStrip reads the ring without changing it. Both
 * measure age on the run's own clock, which advances only in Step.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/enabled_list.h"
#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

// A changed maxPoints takes effect at the next Step and drops the stored points, since their slots
// were worked out with the old size.
void TrailRenderer::Reserve() {
  const size_t cap = static_cast<size_t>(std::max(2, maxPoints));
  if (run_.ring.size() != cap) {
    run_.ring.assign(cap, Point{});
    run_.first = run_.count = 0;
  }
}

TrailRenderer::TrailRenderer(const TrailRenderer& other) : Component(other), TrailSettings(other) { Reserve(); }

void TrailRenderer::Awake() { Reserve(); }

// Coming back into view after a time away: no ribbon across the gap.
void TrailRenderer::OnEnable() {
  Clear();
  EnabledList<TrailRenderer>::Add(this);
}
void TrailRenderer::OnDisable() { EnabledList<TrailRenderer>::Remove(this); }

void TrailRenderer::Clear() {
  run_.first = 0;
  run_.count = 0;
}

// With first 62, index 3 and 64 slots, 65 % 64 gives slot 1. An empty ring would divide by zero,
// so callers check the count first.
const TrailRenderer::Point& TrailRenderer::At(int index) const {
  return run_.ring[static_cast<size_t>((run_.first + index) % static_cast<int>(run_.ring.size()))];
}

Vec3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < run_.count ? At(index).position : Vec3::Zero();
}

void TrailRenderer::LateUpdate() { Step(Time::DeltaTime()); }

void TrailRenderer::Step(float dt) {
  Reserve();
  // The clock never runs back, so births stay in order and expiry can stop at the first point
  // still alive.
  run_.clock += std::max(0.0f, dt);
  const int cap = static_cast<int>(run_.ring.size());
  // The oldest points go first.
  while (run_.count > 0 && run_.clock - At(0).birth >= time) {
    run_.first = (run_.first + 1) % cap;
    --run_.count;
  }
  // Expiry has already run, so a trail that stops emitting still shrinks away.
  if (!emitting) return;
  const Vec3 here = transform().position();
  if (run_.count > 0 && Vec3::Distance(At(run_.count - 1).position, here) < minVertexDistance) return;
  // With first 0 in a full ring of 64, first becomes 1 and count 63, so the new point lands in
  // slot 64 % 64 = 0, the one just freed.
  if (run_.count == cap) {
    run_.first = (run_.first + 1) % cap;
    --run_.count;
  }
  run_.ring[static_cast<size_t>((run_.first + run_.count) % cap)] = Point{here, run_.clock};
  ++run_.count;
}

void TrailRenderer::AppendStrip(FrameDesc& out) const {
  if (run_.count == 0) return;
  const Vec3 head = transform().position();
  // The head only counts while it is away from the newest point.
  const bool withHead = emitting && Vec3::Distance(At(run_.count - 1).position, head) > 1e-5f;
  const int total = run_.count + (withHead ? 1 : 0);
  if (total < 2) return;
  const bool curve = !widthCurve.keys.empty();
  // Taken before the points are appended, as the strip refers to its points by offset in the list
  // shared with other trails.
  const auto first = static_cast<uint32_t>(out.trailPoints.size());
  for (int i = 0; i < total; ++i) {
    // Along the trail: 0 at the head, 1 at the tail, by age.
    const Vec3 p = i < run_.count ? At(i).position : head;
    const float age = i < run_.count ? run_.clock - At(i).birth : 0.0f;
    const float along = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    TrailPoint tp;
    tp.position = p;
    // With time 0.5, an age of 0.125 gives 0.25 along; widths 0.2 to 0 then blend to 0.15.
    tp.width = curve ? startWidth * widthCurve.Evaluate(along) : startWidth + (endWidth - startWidth) * along;
    tp.color = Color::LerpUnclamped(startColor, endColor, along);
    out.trailPoints.push_back(tp);
  }
  out.trails.push_back(TrailStrip{first, static_cast<uint32_t>(total), blend});
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& b) {
  b.Name("TrailRenderer");
  b.Field("time", &TrailRenderer::time)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("widthCurve", &TrailRenderer::widthCurve)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("blend", &TrailRenderer::blend)
      .Field("maxPoints", &TrailRenderer::maxPoints)
      .Method("Clear", &TrailRenderer::Clear);
}

}  // namespace tt
