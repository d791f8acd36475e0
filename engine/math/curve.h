#pragma once
// Keyframed 1-D curve. Between two keys the value follows a cubic Hermite
// spline shaped by the left key's outTangent and the right key's inTangent
// (slopes in value per unit of time). An infinite tangent on either side
// makes the segment a step that holds the left key's value. Before the first
// and after the last key, time is folded back by the wrap modes.

#include <utility>
#include <vector>

namespace tt {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

enum class WrapMode {
  Clamp,     // hold the end key's value
  Loop,      // repeat from the first key
  PingPong,  // run back and forth between the first and last keys
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // sorted by time; see SortKeys
  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  // 0 with no keys, the key's value with one. Never allocates.
  float Evaluate(float t) const;
  // Last key time minus first; 0 with fewer than two keys.
  float Duration() const;
  void SortKeys();
  // Inserts in time order; returns the new key's index.
  int AddKey(Keyframe key);

  // A straight line; a single key when t0 == t1.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);
  // Flat tangents at both ends: starts and stops gently.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace tt
