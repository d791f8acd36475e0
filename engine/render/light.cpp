/*
 * Keeps each enabled light in the shared EnabledList and takes it out on disable. Params reads the
 * transform at every call, so a turned light needs no update.
 */
#include "engine/render/light.h"

#include "engine/core/enabled_list.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"

namespace tt {

DirectionalLight Light::Params() const { return DirectionalLight{transform().forward(), color, intensity}; }

void Light::OnEnable() { EnabledList<Light>::Add(this); }
void Light::OnDisable() { EnabledList<Light>::Remove(this); }

void Light::Reflect(TypeBuilder<Light>& b) {
  b.Name("Light");
  b.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace tt
