/*
 * Runs the opening of a beaten chest along two separate paths. Animate sets the animator's trigger
 * and starts a timer that runs the caller's end action, while OnChestOpened, called from outside
 * at the moment of bursting, pays the coins and then adds the effects. The variants extend both
 * steps through their base versions, so payment and timing stay in one place.
 */
#include "game/tree/victory_animation.h"

#include "engine/math/mathf.h"
#include "engine/reflect/builder.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/services/haptics.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_shake.h"
#include "game/level/stats.h"

namespace tt {

namespace {
constexpr float kAudioDelay = 1.5f;
constexpr float kTreeShakeDuration = 0.25f;
constexpr float kLevelShakeDuration = 0.35f;
constexpr float kShakeIntensity = 1.5f;

void ShakeCamera(float duration) {
  if (CameraShake* shake = CameraShake::Instance()) shake->Shake(duration, kShakeIntensity);
}
}  // namespace

void VictoryAnimation::Animate(Action OnEnd) {
  if (Animator* a = anim.get()) a->SetTrigger("Trigger");
  if (isActiveAndEnabled()) StartRoutine(WaitAndRun(std::move(OnEnd)));
}

Routine VictoryAnimation::WaitAndRun(Action OnEnd) {
  // The wait is timeLimit alone and doesn't ask the animator, so a longer opening clip needs a
  // larger timeLimit or the end action comes before the clip is over.
  co_await Seconds(timeLimit);
  if (OnEnd) OnEnd();
}

void VictoryAnimation::OnChestOpened() {
  Haptics::Peek();
  Stats* stats = Stats::Instance();
  // The reward goes to both the total and the round's count; saturating sums stop at the integer
  // limit, where a plain sum would overflow.
  stats->SetCoins(Mathf::SaturatingAdd(stats->Coins(), coinsReward));
  stats->SetCoinsThisRound(Mathf::SaturatingAdd(stats->CoinsThisRound(), coinsReward));
}

void VictoryAnimation::StartWaitAndPlayAudio() {
  if (isActiveAndEnabled()) StartRoutine(WaitAndPlayAudio());
}

Routine VictoryAnimation::WaitAndPlayAudio() {
  co_await Seconds(kAudioDelay);
  SoundManager::Instance()->PlayOneShot(sfxType);
}

void VictoryAnimation::Reflect(TypeBuilder<VictoryAnimation>& b) {
  b.Name("VictoryAnimation");
  b.Field("coinsReward", &VictoryAnimation::coinsReward)
      .Field("timeLimit", &VictoryAnimation::timeLimit)
      .Field("anim", &VictoryAnimation::anim)
      .Field("sfxType", &VictoryAnimation::sfxType)
      .Method("OnChestOpened", &VictoryAnimation::OnChestOpened)
      .Method("WaitAndPlayAudio", &VictoryAnimation::StartWaitAndPlayAudio);
}

// The ordinary chest closes again, ready for the next tree.
void TreeVictoryAnimation::Animate(Action OnEnd) {
  // The callback runs timeLimit seconds later, so it holds a handle of its own and checks it again
  // instead of relying on this component.
  Handle<Animator> chest = anim;
  VictoryAnimation::Animate([chest, OnEnd = std::move(OnEnd)]() {
    if (Animator* a = chest.get()) {
      // An opening trigger not yet consumed would stay set and could open the chest again after
      // the reset.
      a->ResetTrigger("Trigger");
      a->SetTrigger("Reset");
    }
    // Comes after the triggers because the end action of an ordinary chest deactivates its object.
    if (OnEnd) OnEnd();
  });
}

void TreeVictoryAnimation::OnChestOpened() {
  VictoryAnimation::OnChestOpened();
  if (ParticleSystem* confetti = confettiParticle.get()) confetti->Play();
  ShakeCamera(kTreeShakeDuration);
  // The fanfare is fixed per variant; sfxType matters only to WaitAndPlayAudio.
  SoundManager::Instance()->PlayOneShot(SFX::TreeComplete);
}

void TreeVictoryAnimation::Reflect(TypeBuilder<TreeVictoryAnimation>& b) {
  b.Name("TreeVictoryAnimation");
  b.Base<VictoryAnimation>().Field("confettiParticle", &TreeVictoryAnimation::confettiParticle);
}

void LevelVictoyAnimation::Animate(Action OnEnd) { VictoryAnimation::Animate(std::move(OnEnd)); }

void LevelVictoyAnimation::OnChestOpened() {
  VictoryAnimation::OnChestOpened();
  for (const Handle<ParticleSystem>& h : confettiParticles)
    if (ParticleSystem* confetti = h.get()) confetti->Play();
  ShakeCamera(kLevelShakeDuration);
  SoundManager::Instance()->PlayOneShot(SFX::LevelComplete);
}

void LevelVictoyAnimation::Reflect(TypeBuilder<LevelVictoyAnimation>& b) {
  b.Name("LevelVictoyAnimation");
  b.Base<VictoryAnimation>().Field("confettiParticles", &LevelVictoyAnimation::confettiParticles);
}

}  // namespace tt
