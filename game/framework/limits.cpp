/*
 * Registers the from and to bounds of the limit types so that they can be set in data.
 */
#include "game/framework/limits.h"

#include "engine/reflect/builder.h"

namespace tt {

template <class T>
void Limits<T>::Reflect(TypeBuilder<Limits<T>>& b) {
  b.Name(std::is_same_v<T, float> ? "FloatLimit" : "Vec3Limits");
  b.Field("from", &Limits<T>::from).Field("to", &Limits<T>::to);
}

// The header declares these extern, so they must be instantiated here.
template struct Limits<float>;
template struct Limits<Vec3>;

void QuaternionLimits::Reflect(TypeBuilder<QuaternionLimits>& b) {
  b.Name("QuaternionLimits");
  b.Field("from", &QuaternionLimits::from).Field("to", &QuaternionLimits::to);
}

}  // namespace tt
