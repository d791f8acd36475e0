#include "engine/render/light.h"

#include "engine/core/transform.h"

namespace tt {

DirectionalLight Light::Params() const { return DirectionalLight{transform().forward(), color, intensity}; }

void Light::Reflect(TypeBuilder<Light>& b) {
  b.Name("Light");
  b.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace tt
