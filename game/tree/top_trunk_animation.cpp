/*
 * Awake records the rest and swollen scales, Init dresses the copy in a chest variant and keeps
 * the two materials to animate, and AnimateHit replaces a running Hit routine with a new one. Hit
 * writes fade, glow and scale once per frame. The values go to the variant's own materials, so
 * whatever else draws with them changes too.
 */
#include "game/tree/top_trunk_animation.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/routine/timed_run.h"
#include "game/tree/tree_variant_data.h"

namespace tt {

void TopTrunkAnimation::Awake() {
  const Vec3 rest = transform().localScale;
  // A rest scale of 1 with the factor 1.2 gives the range 1 to 1.2. A scaleFactor changed after
  // this has no effect on it.
  limits = Vec3Limits{rest, rest * scaleFactor};
}

void TopTrunkAnimation::Init(const ChestVariantData& visualData) {
  // The shorter list sets the count, so surplus parts keep the mesh they have.
  const size_t parts = std::min(meshFilters.size(), visualData.meshes.size());
  for (size_t i = 0; i < parts; ++i)
    if (MeshRenderer* part = meshFilters[i].get()) part->mesh = visualData.meshes[i];
  for (const Handle<MeshRenderer>& h : rends)
    if (MeshRenderer* r = h.get()) r->SetSharedMaterials(visualData.ghostMaterials);
  // An empty list gives null, and Hit then leaves out the glow or the fade but still swells the
  // copy.
  flashMat = visualData.materials.empty() ? nullptr : visualData.materials.front();
  ghostMat = visualData.ghostMaterials.empty() ? nullptr : visualData.ghostMaterials.front();
}

void TopTrunkAnimation::AnimateHit() {
  StopAllRoutines();
  if (isActiveAndEnabled()) StartRoutine(Hit());
}

// Ends swollen and fully faded; the next hit starts again from the rest scale.
Routine TopTrunkAnimation::Hit() {
  for (TimedRun run(timeLimit); run.Step();) {
    const float r = run.Ratio();
    if (ghostMat != nullptr) ghostMat->SetFloat("_Fade", Mathf::Clamp01(1.0f - r));
    // A curve value of 0 gives a glow of 2, 0.5 gives 1, and 1 or more gives 0.
    if (flashMat != nullptr)
      flashMat->SetFloat("_AmbientPower", Mathf::Clamp(2.0f - 2.0f * flashCurve.Evaluate(r), 0.0f, 2.0f));
    transform().localScale = Vec3::LerpUnclamped(limits.from, limits.to, r);
    co_await NextFrame();
  }
}

void TopTrunkAnimation::Reflect(TypeBuilder<TopTrunkAnimation>& b) {
  b.Name("TopTrunkAnimation");
  b.Field("timeLimit", &TopTrunkAnimation::timeLimit)
      .Field("scaleFactor", &TopTrunkAnimation::scaleFactor)
      .Field("flashCurve", &TopTrunkAnimation::flashCurve)
      .Field("meshFilters", &TopTrunkAnimation::meshFilters)
      .Field("rends", &TopTrunkAnimation::rends)
      .Method("AnimateHit", &TopTrunkAnimation::AnimateHit);
}

}  // namespace tt
