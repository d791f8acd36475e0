#pragma once
// The chest's hit effect: a see-through copy of the chest that swells and
// fades out while the chest's own material glows.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "game/framework/limits.h"

namespace tt {

class Material;
class MeshRenderer;
struct ChestVariantData;

class TopTrunkAnimation : public Component {
 public:
  // configured
  float timeLimit = 0.25f;
  float scaleFactor = 1.2f;
  AnimationCurve flashCurve;
  // The copy's parts in the chest's part order; a MeshRenderer carries its mesh.
  std::vector<Handle<MeshRenderer>> meshFilters;
  std::vector<Handle<MeshRenderer>> rends;
  // run-time
  Vec3Limits limits;
  Material* flashMat = nullptr;  // the chest's own first material: the glow shows on the chest
  Material* ghostMat = nullptr;

  void Init(const ChestVariantData& visualData);
  // Restarts the effect from its first frame.
  void AnimateHit();

  static void Reflect(TypeBuilder<TopTrunkAnimation>& b);

 protected:
  void Awake() override;

 private:
  Routine Hit();
};

}  // namespace tt
