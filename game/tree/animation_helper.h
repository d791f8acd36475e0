#pragma once
// Sits on the chest and ties its hit effect, its victory animations and the
// coin burst together.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class CoinsAnimation;
class TopTrunkAnimation;
class VictoryAnimation;
struct ChestVariantData;

class AnimationHelper : public Component {
 public:
  static constexpr int kOrdinary = 0;
  static constexpr int kBoss = 1;

  // configured
  Handle<TopTrunkAnimation> hitAnimation;
  Handle<CoinsAnimation> coinsAnimation;
  std::vector<Handle<VictoryAnimation>> animations;  // [ordinary tree, boss tree]
  // run-time: whether the last victory was the boss tree's
  bool boss = false;

  void Init(const ChestVariantData& visualData);
  void Animate(bool boss, std::function<void()> OnEnd = {});
  // Bound to the moment of the opening animation when the lid flies open.
  void OnChestOpened();

  static void Reflect(TypeBuilder<AnimationHelper>& b);

 private:
  VictoryAnimation* Current() const;
};

}  // namespace tt
