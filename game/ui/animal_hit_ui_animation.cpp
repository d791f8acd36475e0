/*
 * Switches the hit flash and the second-chance display on and off. The flash is played directly
 * through its fade animation, while the banner is handed to the shared queue, which decides when
 * it appears. Handles are resolved on each call, and a missing target is skipped.
 */
#include "game/ui/animal_hit_ui_animation.h"

#include "engine/reflect/builder.h"
#include "game/ui/banner_queue.h"
#include "game/ui/ui_animation.h"

namespace tt {

void AnimalHitUIAnimation::ToggleRedHitEffect(bool state) {
  UIFadeAnimation* flash = redHitEffect.get();
  if (flash == nullptr) return;
  // Fading out needs the object active too, so it is never switched off here.
  if (state) flash->gameObject().SetActive(true);
  // Animate takes a reverse flag, hence the negation: state true passes false and fades in, state
  // false passes true and fades out.
  flash->Animate(!state);
}

void AnimalHitUIAnimation::AnimateHitEffect(bool reverse) {
  UIFadeAnimation* flash = redHitEffect.get();
  if (flash == nullptr) return;
  // Done for both directions, so a reverse call also switches a hidden flash on;
  // ToggleRedHitEffect(false) leaves it hidden.
  flash->gameObject().SetActive(true);
  flash->Animate(reverse);
}

void AnimalHitUIAnimation::ToggleCounterAnimation(bool state) {
  // The counter switches even when the banner or the queue is not set.
  if (GameObject* counter = counterAnimation.get()) counter->SetActive(state);
  UIFadeAnimation* banner = secondChanceBanner.get();
  BannerQueue* queue = banners.get();
  if (banner == nullptr || queue == nullptr) return;
  state ? queue->Request(banner) : queue->Withdraw(banner);
}

void AnimalHitUIAnimation::Reflect(TypeBuilder<AnimalHitUIAnimation>& b) {
  b.Name("AnimalHitUIAnimation");
  b.Field("redHitEffect", &AnimalHitUIAnimation::redHitEffect)
      .Field("counterAnimation", &AnimalHitUIAnimation::counterAnimation)
      .Field("secondChanceBanner", &AnimalHitUIAnimation::secondChanceBanner)
      .Field("banners", &AnimalHitUIAnimation::banners)
      .Method("ToggleRedHitEffect", &AnimalHitUIAnimation::ToggleRedHitEffect)
      .Method("AnimateHitEffect", &AnimalHitUIAnimation::AnimateHitEffect)
      .Method("ToggleCounterAnimation", &AnimalHitUIAnimation::ToggleCounterAnimation);
}

}  // namespace tt
