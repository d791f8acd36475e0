/*
 * Finds the render settings in force for the running scene and packs their fields into the sky and
 * fog structs. Enabled components join a shared list that Find scans by scene; Current keeps its
 * last answer in a handle and scans again once that answer no longer holds.
 */
#include "engine/render/render_settings.h"

#include "engine/core/enabled_list.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/builder.h"

namespace tt {

RenderSettings* RenderSettings::Current() {
  RenderSettings* s = current_.get();
  // A cached one from a scene that is no longer running does not count.
  if (s == nullptr || !s->isActiveAndEnabled() || &s->gameObject().scene() != &SceneManager::Active()) {
    // A null result is not remembered as an answer: the next call searches again, so settings
    // enabled later are found.
    s = Find(SceneManager::Active());
    current_ = Handle<RenderSettings>(s);
  }
  return s;
}

RenderSettings* RenderSettings::Find(const Scene& scene) {
  // The first match in list order wins when a scene has several enabled.
  for (RenderSettings* s : EnabledList<RenderSettings>::Items())
    if (&s->gameObject().scene() == &scene) return s;
  return nullptr;
}

void RenderSettings::OnEnable() { EnabledList<RenderSettings>::Add(this); }
void RenderSettings::OnDisable() { EnabledList<RenderSettings>::Remove(this); }

SkyGradient RenderSettings::Sky() const {
  // Filled by position, so the order must match SkyGradient's fields; swapped colours would still
  // compile.
  return SkyGradient{skyEnabled, skyTop, skyHorizon, skyBottom, skyBlendHeight};
}

Fog RenderSettings::FogParams() const { return Fog{fog, fogColor, fogStartDistance, fogEndDistance}; }

void RenderSettings::OnDestroy() {
  if (current_.get() == this) current_.Reset();
}

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& b) {
  b.Name("RenderSettings");
  b.Field("skyEnabled", &RenderSettings::skyEnabled)
      .Field("skyTop", &RenderSettings::skyTop)
      .Field("skyHorizon", &RenderSettings::skyHorizon)
      .Field("skyBottom", &RenderSettings::skyBottom)
      .Field("skyBlendHeight", &RenderSettings::skyBlendHeight)
      .Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStartDistance", &RenderSettings::fogStartDistance)
      .Field("fogEndDistance", &RenderSettings::fogEndDistance)
      .Field("ambientLight", &RenderSettings::ambientLight)
      .Field("clearColor", &RenderSettings::clearColor);
}

}  // namespace tt
