/*
 * Drives the visuals a power-up asks for. ShowEffects hands the heading to the panel as a
 * one-element payload, and the panel then times its own disappearance: after its turn in the
 * banner queue when one is set, otherwise after showTime. The second-chance variant also holds
 * back its caller's callback until a count-down is over. Handles are resolved at the point of use,
 * so an unset part is skipped.
 */
#include "game/powerups/powerup_vfx.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/animal_hit_ui_animation.h"
#include "game/ui/banner_queue.h"
#include "game/ui/ui_animation.h"

namespace tt {

// ---- PowerupVFX -------------------------------------------------------------

void PowerupVFX::ShowEffects(const std::string& heading) {
  PowerupVFXData* header = headerPanel.get();
  if (header == nullptr) return;
  // Both hide routines of the panel end by deactivating its object, so each showing has to wake it
  // first.
  header->gameObject().SetActive(true);
  header->OnDataRecieved(Payload{Box(heading)});
}

void PowerupVFX::Reflect(TypeBuilder<PowerupVFX>& b) {
  b.Name("PowerupVFX")
      .Field("headerPanel", &PowerupVFX::headerPanel)
      .Method("ShowEffects", &PowerupVFX::ShowEffects)
      .Method("DisableEffects", &PowerupVFX::DisableEffects)
      .Method("UpdateEffect", &PowerupVFX::UpdateEffect);
}

// ---- ActivePowerVFX ---------------------------------------------------------

void ActivePowerVFX::ShowEffects(const std::string& heading) {
  PowerupVFX::ShowEffects(heading);
  if (Image* fill = fillImage.get()) fill->gameObject().SetActive(true);
}

void ActivePowerVFX::DisableEffects() {
  if (Image* fill = fillImage.get()) {
    fill->gameObject().SetActive(false);
    fill->SetFillAmount(0.0f);
  }
}

void ActivePowerVFX::UpdateEffect(float ratio) {
  if (Image* fill = fillImage.get()) fill->SetFillAmount(ratio);
}

void ActivePowerVFX::Reflect(TypeBuilder<ActivePowerVFX>& b) {
  b.Name("ActivePowerVFX").Base<PowerupVFX>().Field("fillImage", &ActivePowerVFX::fillImage);
}

// ---- SecondChanceVFX --------------------------------------------------------

void SecondChanceVFX::ShowPreActivationVFX(std::function<void()> OnEnd) {
  StartRoutine(PreActivation(std::move(OnEnd)));
}

// OnEnd is taken by value, so the coroutine keeps its own copy across the wait. The counter is
// resolved again afterwards because it may have gone in the meantime.
Routine SecondChanceVFX::PreActivation(std::function<void()> OnEnd) {
  if (AnimalHitUIAnimation* counter = preActivationVFX.get()) counter->ToggleCounterAnimation(true);
  co_await Seconds(kPreActivationTime);
  if (OnEnd) OnEnd();
  Burst();
  if (AnimalHitUIAnimation* counter = preActivationVFX.get()) counter->ToggleCounterAnimation(false);
}

void SecondChanceVFX::Burst() {
  ParticleSystem* p = particles.get();
  if (p == nullptr) return;
  p->gameObject().SetActive(true);
  // Stopping and clearing first lets a burst restart from nothing while an earlier one is still
  // playing.
  p->Stop();
  p->Clear();
  p->Play();
}

void SecondChanceVFX::ShowEffects(const std::string& heading) {
  PowerupVFX::ShowEffects(heading);
  Burst();
}

void SecondChanceVFX::DisableEffects() {
  if (ParticleSystem* p = particles.get()) p->gameObject().SetActive(false);
}

void SecondChanceVFX::Reflect(TypeBuilder<SecondChanceVFX>& b) {
  b.Name("SecondChanceVFX")
      .Base<PowerupVFX>()
      .Field("particles", &SecondChanceVFX::particles)
      .Field("preActivationVFX", &SecondChanceVFX::preActivationVFX);
}

// ---- PowerupVFXData ---------------------------------------------------------

// Handed over by the power-up's banner, not an event: its one value is the heading.
constexpr PayloadSlot<std::string> kHeading{0, "heading"};

void PowerupVFXData::OnDataRecieved(const Payload& data) {
  if (Text* t = headerText.get()) t->SetText(data[kHeading]);
  // Cancels the hide routine of an earlier heading, which would otherwise deactivate the panel
  // during this one.
  StopAllRoutines();
  if (BannerQueue* queue = banners.get()) {
    queue->Request(fade.get());
    StartRoutine(HideAfterTurn());
    return;
  }
  if (UIFadeAnimation* f = fade.get()) f->Animate(false);
  StopAllRoutines();
  // With showTime at 0 or below no hide is started and the header stays up.
  if (showTime > 0.0f) StartRoutine(HideLater());
}

Routine PowerupVFXData::HideLater() {
  co_await Seconds(showTime);
  if (UIFadeAnimation* f = fade.get()) {
    f->Animate(true);
    // Lets the reversed fade finish before deactivating: with showTime 1.6, timeLimit 0.4 and
    // delay 0.1 the panel goes inactive after about 2.1 s.
    co_await Seconds(f->timeLimit + f->delay);
  }
  gameObject().SetActive(false);
}

Routine PowerupVFXData::HideAfterTurn() {
  // Polls once a frame until the queue lets go of the fade. The handle is read anew each time, so
  // a queue that disappears also ends the wait.
  while (BannerQueue* queue = banners.get()) {
    if (!queue->Holds(fade.get())) break;
    co_await NextFrame();
  }
  if (UIFadeAnimation* f = fade.get()) co_await Seconds(f->timeLimit + f->delay);
  gameObject().SetActive(false);
}

void PowerupVFXData::Reflect(TypeBuilder<PowerupVFXData>& b) {
  b.Name("PowerupVFXData")
      .Field("headerText", &PowerupVFXData::headerText)
      .Field("showTime", &PowerupVFXData::showTime)
      .Field("fade", &PowerupVFXData::fade)
      .Field("banners", &PowerupVFXData::banners)
      .Method("OnDataRecieved", &PowerupVFXData::OnDataRecieved);
}

}  // namespace tt
