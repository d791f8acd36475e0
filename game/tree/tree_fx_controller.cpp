/*
 * Moves its own transform for the rise of a tree and for the dips and sinks that follow, with the
 * sounds, debris and camera shake that go with them. Init records the rest position from which
 * later motions are measured, so it must run once the tree is placed and before AnimateGrow.
 * Growth and collapse share the Motion routine, which keeps collapsing set while it runs.
 * currentAnimData holds the ending of the latest collapse, and EndCollapse delivers it at most
 * once, whether the motion finishes or is cut.
 */
#include "game/tree/tree_fx_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/routine/timed_run.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_shake.h"
#include "game/framework/event_payloads.h"
#include "game/powerups/fullscreen_power_effect.h"
#include "game/tree/particle_pool.h"
#include "game/tree/tree_preset.h"

namespace tt {

namespace {
void PlayOneShot(SFX type) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(type);
}
}  // namespace

// The bonus flag has no effect here.
void TreeFXController::Init(bool /*bonusLevel*/) {
  collapsing = false;
  initialPosition = transform().position();
}

void TreeFXController::AnimateGrow(float maxHeight, Action OnEnd) {
  // A stack 5 high with its rest height at 4.5 rises from -0.5 to 4.5.
  const Vec3Limits limits{initialPosition + Vec3{0, -maxHeight, 0}, initialPosition};
  PlayOneShot(SFX::TreeGrow);
  StartRoutine(Motion(kGrowTime, limits, &growCurve, [OnEnd = std::move(OnEnd)] {
    if (OnEnd) OnEnd();
    PlayOneShot(SFX::TreeStump);
  }));
}

void TreeFXController::AnimateCollapse(float unitsToGoDown, bool layerCollapse, Action OnEnd) {
  float duration = layerCollapse ? kDipShakeDuration : kSinkShakeDuration;
  float intensity = layerCollapse ? kDipShakeIntensity : kSinkShakeIntensity;
  // Read when the motion starts, so a change of fever mode halfway leaves this motion's shake as
  // it is.
  if (feverMode) {
    duration += kFeverShakeBonus;
    intensity += kFeverShakeBonus;
  }

  // The new motion starts where the stack is now, so a cut motion hands over
  // without a jump; its target is measured from the rest position.
  const Vec3Limits limits{transform().position(), initialPosition + Vec3{0, -unitsToGoDown, 0}};

  if (collapsing) {
    StopAllRoutines();
    // The cut motion still delivers its ending (and its shake) now.
    if (currentAnimData) {
      // Cleared before the ending runs, since its action may start another motion and must not
      // find this one still marked as running.
      collapsing = false;
      // Copied first, because the ending may replace the record that holds it.
      const Vec3 cutTarget = currentAnimData->limits.to;
      EndCollapse();
      // The new limits were taken before this jump, so the next motion still begins where the
      // stack was cut.
      transform().SetPosition(cutTarget);
    }
  }
  // Must be in place before the routine starts, as EndCollapse takes the action and the shake from
  // this record.
  currentAnimData.emplace(limits, std::move(OnEnd), duration, intensity);

  // Debris appears at the rest position, however far the stack has sunk.
  if (ParticlePool* pool = effectsPool.get())
    if (TrunkFX* fx = pool->GetItem()) fx->Play(initialPosition);

  StartRoutine(Motion(layerCollapse ? kDipTime : kSinkTime, limits, &collapseCurve, [this] { EndCollapse(); }));
}

void TreeFXController::EndCollapse() {
  if (!currentAnimData || currentAnimData->ended) return;
  // Taken out first: the ending may start the next motion, which replaces the record.
  currentAnimData->ended = true;
  Action action = std::move(currentAnimData->action);
  currentAnimData->action = nullptr;
  const float duration = currentAnimData->shakeDuration, intensity = currentAnimData->shakeIntensity;
  if (action) action();
  if (CameraShake* shake = CameraShake::Instance()) shake->Shake(duration, intensity);
}

// Advances one physics step per rendered frame, whatever the frame rate, so
// the motion looks the same on slow and fast phones.
Routine TreeFXController::Motion(float limit, Vec3Limits limits, const AnimationCurve* curve, Action onEnd) {
  collapsing = true;
  for (TimedRun run(limit, RunClock::FixedStep); run.Step();) {
    float r = run.Ratio();
    // Without keys the motion is linear. The curve's value is not clamped here, so one above 1
    // carries the stack past its target.
    if (curve != nullptr && !curve->keys.empty()) r = curve->Evaluate(r);
    transform().SetPosition(limits.from + (limits.to - limits.from) * r);
    co_await NextFrame();
  }
  // Reset before the ending, so that a collapse started from there is not treated as cutting this
  // motion.
  collapsing = false;
  if (onEnd) onEnd();
}

void TreeFXController::OnZoneSelected(const Payload& data) {
  const TreePreset* zone = data.Get<TreePreset>(events::ZoneSelected::zone);
  // Without a zone the pool is still initialised, with a null material.
  if (ParticlePool* pool = effectsPool.get()) pool->Init(zone != nullptr ? zone->debrisMaterial : nullptr);
}

void TreeFXController::OnFeverModeStateChanged(const Payload& data) {
  feverMode = data[events::FeverModeStateChanged::active];
}

// Both effects are moved whether or not they are playing, so one switched on later appears at the
// current tree.
void TreeFXController::OnTreeMovedToNewLocation(Vec3 newPosition) {
  if (FullscreenPowerEffect* e = warpParticles.get()) e->UpdatePosition(newPosition);
  if (FullscreenPowerEffect* e = snowFallParticles.get()) e->UpdatePosition(newPosition);
}

// TreeController calls this on activation and again after a move while the power-up lasts, so Play
// can reach an effect that is already running.
void TreeFXController::ShowSpeedWarp() {
  if (FullscreenPowerEffect* e = warpParticles.get()) e->Play();
}
void TreeFXController::StopSpeedWarp() {
  if (FullscreenPowerEffect* e = warpParticles.get()) e->Stop();
}
void TreeFXController::ShowSnowEffect() {
  if (FullscreenPowerEffect* e = snowFallParticles.get()) e->Play();
}
void TreeFXController::StopSnowEffect() {
  if (FullscreenPowerEffect* e = snowFallParticles.get()) e->Stop();
}

void TreeFXController::Reflect(TypeBuilder<TreeFXController>& b) {
  b.Name("TreeFXController");
  b.Field("growCurve", &TreeFXController::growCurve)
      .Field("collapseCurve", &TreeFXController::collapseCurve)
      .Field("effectsPool", &TreeFXController::effectsPool)
      .Field("warpParticles", &TreeFXController::warpParticles)
      .Field("snowFallParticles", &TreeFXController::snowFallParticles)
      .Field("feverMode", &TreeFXController::feverMode)
      .Field("collapsing", &TreeFXController::collapsing)
      .Field("initialPosition", &TreeFXController::initialPosition)
      .Method("OnZoneSelected", &TreeFXController::OnZoneSelected)
      .Method("OnFeverModeStateChanged", &TreeFXController::OnFeverModeStateChanged)
      .Method("ShowSpeedWarp", &TreeFXController::ShowSpeedWarp)
      .Method("StopSpeedWarp", &TreeFXController::StopSpeedWarp)
      .Method("ShowSnowEffect", &TreeFXController::ShowSnowEffect)
      .Method("StopSnowEffect", &TreeFXController::StopSnowEffect);
}

}  // namespace tt
