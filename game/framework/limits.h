#pragma once
// Pairs of bounds set in data, used by animations.
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

template <class T>
struct Limits {
  T from{};
  T to{};
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec3>, "name the new kind of limits in limits.cpp");
  static void Reflect(TypeBuilder<Limits<T>>& b);
};

extern template struct Limits<float>;
extern template struct Limits<Vec3>;
using FloatLimit = Limits<float>;
using Vec3Limits = Limits<Vec3>;

// Euler angles in degrees; From and To are the rotations they stand for.
struct QuaternionLimits {
  Vec3 from{};
  Vec3 to{};
  Quat From() const { return Quat::Euler(from); }
  Quat To() const { return Quat::Euler(to); }
  static void Reflect(TypeBuilder<QuaternionLimits>& b);
};

}  // namespace tt
