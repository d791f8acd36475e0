#pragma once
// The looks a zone gives its trees: one mesh and a material list per
// ordinary trunk, one mesh per part for the chest.
#include <vector>

#include "engine/reflect/reflect.h"

namespace tt {

class Mesh;
class Material;

struct TreeVariantData {
  Mesh* mesh = nullptr;
  std::vector<Material*> materials;

  virtual ~TreeVariantData() = default;
  static void Reflect(TypeBuilder<TreeVariantData>& b);
};

// `mesh` is unused here: the chest is made of parts, each with its own mesh,
// in the chest's own part order (base, lid).
struct ChestVariantData : TreeVariantData {
  std::vector<Mesh*> meshes;
  std::vector<Material*> ghostMaterials;  // the see-through look of a chest hit

  static void Reflect(TypeBuilder<ChestVariantData>& b);
};

}  // namespace tt
