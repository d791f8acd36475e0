/*
 * Registers the mesh, materials and turning settings on top of Graphic's fields, with the full
 * mesh and material headers that model_icon.h replaces by forward declarations.
 */
#include "engine/ui/model_icon.h"

#include "engine/reflect/builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"

namespace tt {

void ModelIcon::Reflect(TypeBuilder<ModelIcon>& b) {
  b.Name("ModelIcon");
  b.Base<Graphic>();
  b.Field("mesh", &ModelIcon::mesh)
      .Field("materials", &ModelIcon::materials)
      .Field("rotation", &ModelIcon::rotation)
      .Field("spin", &ModelIcon::spin)
      .Field("padding", &ModelIcon::padding);
}

}  // namespace tt
