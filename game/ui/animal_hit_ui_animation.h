#pragma once
// The red full-screen flash shown while a hit animal shows its expression,
// and the count-down display of the second-chance offer.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class BannerQueue;
class UIFadeAnimation;

class AnimalHitUIAnimation : public Component {
 public:
  Handle<UIFadeAnimation> redHitEffect;
  Handle<GameObject> counterAnimation;
  // The "SECOND CHANCE!" banner, shown through the banner slot's queue with
  // the count-down.
  Handle<UIFadeAnimation> secondChanceBanner;
  Handle<BannerQueue> banners;

  // True shows the flash, false fades it out (its object stays active).
  void ToggleRedHitEffect(bool state);
  void AnimateHitEffect(bool reverse);
  void ToggleCounterAnimation(bool state);

  static void Reflect(TypeBuilder<AnimalHitUIAnimation>& b);
};

}  // namespace tt
