/*
 * Registers the fields of the trunk and chest looks under the names by which data refers to them.
 */
#include "game/tree/tree_variant_data.h"

#include "engine/reflect/builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"

namespace tt {

void TreeVariantData::Reflect(TypeBuilder<TreeVariantData>& b) {
  b.Name("TreeVariantData");
  b.Field("mesh", &TreeVariantData::mesh).Field("materials", &TreeVariantData::materials);
}

void ChestVariantData::Reflect(TypeBuilder<ChestVariantData>& b) {
  b.Name("ChestVariantData");
  // The inherited mesh and materials are registered here again, since no Base call brings them in.
  b.Field("mesh", &ChestVariantData::mesh)
      .Field("materials", &ChestVariantData::materials)
      .Field("meshes", &ChestVariantData::meshes)
      .Field("ghostMaterials", &ChestVariantData::ghostMaterials);
}

}  // namespace tt
