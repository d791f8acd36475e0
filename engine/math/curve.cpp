#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace tt {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Folds a time outside [first, last] back inside it. Clamp leaves it
// outside: Evaluate holds the end value for any time past an end.
float Wrap(float t, WrapMode mode, float first, float last) {
  const float length = last - first;
  if (length <= 0.0f) return t;
  switch (mode) {
    case WrapMode::Loop: return first + Mathf::Repeat(t - first, length);
    case WrapMode::PingPong: return first + Mathf::PingPong(t - first, length);
    case WrapMode::Clamp: break;
  }
  return t;
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit time; the basis wants them per segment.
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * m1;
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  const Keyframe& first = keys.front();
  const Keyframe& last = keys.back();
  if (keys.size() == 1) return first.value;

  if (t < first.time) {
    t = Wrap(t, preWrapMode, first.time, last.time);
  } else if (t > last.time) {
    t = Wrap(t, postWrapMode, first.time, last.time);
  }
  // The ends are exact even when the segment touching them is a step.
  if (t >= last.time) return last.value;
  if (t <= first.time) return first.value;

  Keyframe probe;
  probe.time = t;
  const auto after = std::upper_bound(keys.begin(), keys.end(), probe, EarlierThan);
  // Clamped so that a NaN time cannot index past the end.
  const size_t right = std::clamp<size_t>(static_cast<size_t>(after - keys.begin()), 1, keys.size() - 1);
  return Hermite(keys[right - 1], keys[right], t);
}

float AnimationCurve::Duration() const { return keys.size() < 2 ? 0.0f : keys.back().time - keys.front().time; }

void AnimationCurve::SortKeys() { std::stable_sort(keys.begin(), keys.end(), EarlierThan); }

int AnimationCurve::AddKey(Keyframe key) {
  const auto index = std::upper_bound(keys.begin(), keys.end(), key, EarlierThan) - keys.begin();
  keys.insert(keys.begin() + index, key);  // may reallocate: keep the index, not an iterator
  return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
  return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

}  // namespace tt
