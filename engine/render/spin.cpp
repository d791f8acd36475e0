/*
 * Multiplies the rate by the scaled frame time, so 90 degrees per second turns 1.8 in 0.02
 * seconds.
 */
#include "engine/render/spin.h"

#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

void Spin::Update() { transform().Rotate(degreesPerSecond * Time::DeltaTime()); }

void Spin::Reflect(TypeBuilder<Spin>& b) {
  b.Name("Spin");
  b.Field("degreesPerSecond", &Spin::degreesPerSecond);
}

}  // namespace tt
