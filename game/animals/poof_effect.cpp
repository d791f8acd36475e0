/*
 * Counts frame time and destroys its own object once the age reaches lifetime, 1.5 seconds unless
 * configured otherwise.
 */
#include "game/animals/poof_effect.h"

#include "engine/core/scene.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

void PoofEffect::Update() {
  age_ += Time::DeltaTime();
  if (age_ >= lifetime) Scene::Destroy(&gameObject());
}

void PoofEffect::Reflect(TypeBuilder<PoofEffect>& b) {
  b.Name("PoofEffect");
  b.Field("lifetime", &PoofEffect::lifetime);
}

}  // namespace tt
