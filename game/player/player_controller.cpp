/*
 * Turns gameplay events into shots, score and the end of a run. An accepted tap passes the
 * cooldown and goes to ProjectileController, while trunk events come back here to be paid into
 * Stats. The mode, topTrunk, bonusLevel and doubleDamage values are set by event handlers and read
 * by later shots and hits, so results depend on the order in which events arrive. Two gates are
 * separate: freeze blocks taps and trunk-damage score, while runOver stops a second animal hit
 * from ending the run again.
 */
#include "game/player/player_controller.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "game/audio/sound_manager.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/level/stats.h"
#include "game/player/projectile_controller.h"
#include "game/powerups/fever_controller.h"
#include "game/powerups/powerups.h"

namespace tt {

// Fever outranks double damage instead of combining with it: with both on, a hit pays 3, not 2 or
// 6.
int PlayerController::TrunkHitPoints() const {
  if (mode == PlayerMode::Fever) return kFeverPoints;
  return doubleDamage ? kDoubleDamagePoints : kPoints;
}

void PlayerController::Update() {
  if (timeElapsed < shootCoolDown) timeElapsed += Time::DeltaTime();
}

// A tap during the freeze is dropped without the cooldown sound and without touching the timer.
void PlayerController::OnInputReceived() {
  if (!freeze) Shoot();
}

void PlayerController::Shoot() {
  if (timeElapsed < shootCoolDown) {
    // The tap is not lost in silence: a soft tick says "not yet".
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(SFX::CooldownTap);
    return;
  }
  // Reset before the gauge grows: if that growth switches fever on within this call,
  // OnFeverModeStateChanged lifts the timer past the cooldown, and a reset placed after it would
  // undo that.
  timeElapsed = 0.0f;
  Haptics::Light();
  const Vec3 forward = transform().forward().Normalized();
  if (ProjectileController* p = projectileController.get()) p->Shoot(forward, mode == PlayerMode::Fever, doubleDamage);
  // The gauge grows per shot, not per hit; the shot at the chest and shots
  // on a bonus level feed nothing.
  if (mode == PlayerMode::Normal && !topTrunk && !bonusLevel) IncreaseFeverGauge();
  // Read again: the shot that fills the gauge is already a fever shot.
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayOneShot(mode == PlayerMode::Fever ? SFX::ShootFever : SFX::Shoot);
}

void PlayerController::IncreaseFeverGauge() {
  if (FeverController* fever = feverModeController.get()) fever->IncreaseGauge();
}

bool PlayerController::UseSecondChance() {
  SecondChancePower* power = powerUp.get();
  if (power == nullptr || !power->CanActivate()) return false;
  power->Activate();
  return true;
}

void PlayerController::EndFeverMode() {
  if (FeverController* fever = feverModeController.get()) fever->DisableModeImmediate();
}

void PlayerController::OnLevelLoaded(const Payload& data) { bonusLevel = data[events::LevelLoaded::bonus]; }

void PlayerController::OnFeverModeStateChanged(const Payload& data) {
  mode = data[events::FeverModeStateChanged::active] ? PlayerMode::Fever : PlayerMode::Normal;
  // The first tap of fever mode throws at once.
  if (mode == PlayerMode::Fever) timeElapsed = shootCoolDown + 0.1f;
}

void PlayerController::OnAnimalHit(const Payload&) {
  if (runOver || mode == PlayerMode::Fever) return;
  // Tried before runOver is set, so a hit taken by the second chance leaves the run open and a
  // later hit can still end it.
  if (UseSecondChance()) return;
  Stats* stats = Stats::Instance();
  const int score = stats->Score();
  const bool newBest = stats->CheckIfNewBest();
  // Set before the event goes out, so another hit arriving while its listeners run returns early.
  // The score and the best flag are read before that too, because a listener may reset the score.
  runOver = true;
  Raise(preGameOverEvent, Payload{Box(score), Box(newBest)});
}

void PlayerController::OnTrunkDamaged(const Payload& data) {
  if (freeze) return;
  // Kept after this hit: Shoot uses it to decide whether the next shot feeds the fever gauge. A
  // hit during the freeze returns above and leaves the old value.
  topTrunk = data[events::Damaged::topTrunk];
  Stats::Instance()->UpdateScore(TrunkHitPoints(), mode == PlayerMode::Fever, doubleDamage, false);
}

void PlayerController::OnTrunkDestroyed(const Payload& data) {
  // Not frozen-checked: a trunk that breaks while play is frozen still pays.
  if (data[events::Destroyed::ignore]) return;
  Stats::Instance()->UpdateScore(TrunkHitPoints(), mode == PlayerMode::Fever, doubleDamage, bonusLevel);
}

void PlayerController::OnTreeDestroyed() {
  if (mode == PlayerMode::Fever) EndFeverMode();
}

void PlayerController::OnTreeMoving(const Payload& data) {
  const float progress = data[events::TreeMove::progress];
  const Vec3 target = data[events::TreeMove::location];
  // The curve's value, not the raw progress, sets the height: a value of 0.4 gives -3, and 1 gives
  // 0. The tree's own height is ignored; only its x and z are followed.
  const float rise = Mathf::Lerp(kRiseFrom, 0.0f, curve.Evaluate(progress));
  transform().SetPosition(Vec3{target.x + offset.x, rise, target.z + offset.z});
}

void PlayerController::OnTreeMoved(const Payload& data) {
  // The first placement leaves the freeze as it is; a later tree's arrival lifts it.
  if (!data[events::TreeMoved::initialStep]) freeze = false;
}

void PlayerController::ToggleFreeze(bool state) { freeze = state; }
void PlayerController::OnDoubleDamageActivated() { doubleDamage = true; }
void PlayerController::OnDoubleDamageDeactivated() { doubleDamage = false; }

void PlayerController::OnResolutionChanged(const Payload& data) {
  const int index = data[events::ResolutionFixed::shape];
  // An index outside the table keeps the current offset. A new offset shows only at the next
  // OnTreeMoving, since nothing is moved here.
  if (index >= 0 && static_cast<size_t>(index) < offsetData.positions.size()) offset = offsetData.GetPositionAt(index);
}

void PlayerController::Reflect(TypeBuilder<PlayerController>& b) {
  // The registered names are strings apart from the C++ identifiers, so renaming a member does not
  // rename its entry.
  b.Name("PlayerController");
  b.Field("shootCoolDown", &PlayerController::shootCoolDown)
      .Field("feverModeController", &PlayerController::feverModeController)
      .Field("projectileController", &PlayerController::projectileController)
      .Field("powerUp", &PlayerController::powerUp)
      .Field("preGameOverEvent", &PlayerController::preGameOverEvent)
      .Field("offset", &PlayerController::offset)
      .Field("mode", &PlayerController::mode)
      .Field("curve", &PlayerController::curve)
      .Field("offsetData", &PlayerController::offsetData)
      .Field("freeze", &PlayerController::freeze)
      .Field("bonusLevel", &PlayerController::bonusLevel)
      .Field("topTrunk", &PlayerController::topTrunk)
      .Field("doubleDamage", &PlayerController::doubleDamage)
      .Field("timeElapsed", &PlayerController::timeElapsed)
      .Field("runOver", &PlayerController::runOver)
      .Method("OnInputReceived", &PlayerController::OnInputReceived)
      .Method("OnLevelLoaded", &PlayerController::OnLevelLoaded)
      .Method("OnFeverModeStateChanged", &PlayerController::OnFeverModeStateChanged)
      .Method("OnAnimalHit", &PlayerController::OnAnimalHit)
      .Method("OnTrunkDamaged", &PlayerController::OnTrunkDamaged)
      .Method("OnTrunkDestroyed", &PlayerController::OnTrunkDestroyed)
      .Method("OnTreeDestroyed", &PlayerController::OnTreeDestroyed)
      .Method("OnTreeMoving", &PlayerController::OnTreeMoving)
      .Method("OnTreeMoved", &PlayerController::OnTreeMoved)
      .Method("ToggleFreeze", &PlayerController::ToggleFreeze)
      .Method("OnDoubleDamageActivated", &PlayerController::OnDoubleDamageActivated)
      .Method("OnDoubleDamageDeactivated", &PlayerController::OnDoubleDamageDeactivated)
      .Method("OnResolutionChanged", &PlayerController::OnResolutionChanged);
}

}  // namespace tt
