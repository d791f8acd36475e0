/*
 * Copies a canvas group's alpha into a mesh material's fade value, on enabling and again in each
 * late update.
 */
#include "game/animals/expression_picture.h"

#include "engine/reflect/builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"

namespace tt {

// Brings the fade up to date at once, without waiting for the first LateUpdate.
void ExpressionPicture::OnEnable() { Apply(); }

void ExpressionPicture::LateUpdate() { Apply(); }

void ExpressionPicture::Apply() {
  const CanvasGroup* group = canvasGroup.get();
  MeshRenderer* r = picture.get();
  if (group == nullptr || r == nullptr) return;
  // Writes only on a difference, so a steady alpha sets nothing.
  if (r->GetFloat(MaterialParams::kFade) != group->alpha) r->SetFloat(MaterialParams::kFade, group->alpha);
}

void ExpressionPicture::Reflect(TypeBuilder<ExpressionPicture>& b) {
  b.Name("ExpressionPicture");
  b.Field("canvasGroup", &ExpressionPicture::canvasGroup).Field("picture", &ExpressionPicture::picture);
}

}  // namespace tt
