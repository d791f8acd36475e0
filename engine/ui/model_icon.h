#pragma once
// A UI element that draws a mesh, lit, fitted into its rect: an icon drawn
// from the very model it stands for (a skin, a reward). The model is turned
// by `rotation` and keeps turning about its vertical axis at `spin` degrees a
// second of real time. `color` tints it; it takes no pointer hits.
//   {"type": "ModelIcon", "mesh": "bladeClassic", "materials": ["bladeLit"],
//    "rotation": [0, 0, -45], "spin": 40}
#include <vector>

#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/graphic.h"

namespace tt {

class Mesh;
class Material;

class ModelIcon : public Graphic {
 public:
  Mesh* mesh = nullptr;
  std::vector<Material*> materials;  // one per sub-mesh; the last serves the rest
  Vec3 rotation{};                   // Euler degrees
  float spin = 0.0f;                 // degrees a second about the vertical axis
  float padding = 0.08f;             // share of the rect left free on each side

  ModelIcon() { raycastTarget = false; }

  static void Reflect(TypeBuilder<ModelIcon>& b);
};

}  // namespace tt
