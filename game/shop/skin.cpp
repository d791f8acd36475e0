/*
 * Copies a preset's mesh and materials onto a renderer, looked up on the same object when none is
 * set; if there is none, nothing changes.
 */
#include "game/shop/skin.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/shop/skin_preset.h"

namespace tt {

void Skin::UpdateVisuals(const SkinPreset* data) {
  if (data == nullptr) return;
  if (!rend) rend = Handle<MeshRenderer>(GetComponent<MeshRenderer>());
  MeshRenderer* r = rend.get();
  if (r == nullptr) return;
  r->mesh = data->mesh;
  r->SetSharedMaterials(data->materials);
}

void Skin::Reflect(TypeBuilder<Skin>& b) {
  b.Name("Skin");
  b.Field("rend", &Skin::rend);
}

}  // namespace tt
