#pragma once
// What happens when a chest's health is gone: it opens, pays its coins,
// throws confetti, shakes the camera and, timeLimit seconds after the start,
// runs the chest's end action. The ordinary and the boss variants differ in
// their confetti, shake, fanfare and in whether the chest closes again.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "game/audio/sfx.h"

namespace tt {

class Animator;
class ParticleSystem;

using Action = std::function<void()>;

class VictoryAnimation : public Component {
 public:
  // configured
  int coinsReward = 0;
  float timeLimit = 2.0f;
  Handle<Animator> anim;  // "Trigger" opens the chest, "Reset" closes it
  SFX sfxType = SFX::TreeComplete;

  virtual void Animate(Action OnEnd = {});
  // The moment the chest bursts open (reached through the chest's AnimationHelper).
  virtual void OnChestOpened();
  // Plays sfxType 1.5 s of game time later; bound in data, no code starts it.
  void StartWaitAndPlayAudio();

  static void Reflect(TypeBuilder<VictoryAnimation>& b);

 protected:
  Routine WaitAndRun(Action OnEnd);
  Routine WaitAndPlayAudio();
};

class TreeVictoryAnimation : public VictoryAnimation {
 public:
  Handle<ParticleSystem> confettiParticle;

  void Animate(Action OnEnd = {}) override;
  void OnChestOpened() override;

  static void Reflect(TypeBuilder<TreeVictoryAnimation>& b);
};

// The boss chest stays open where it stands.
class LevelVictoyAnimation : public VictoryAnimation {
 public:
  std::vector<Handle<ParticleSystem>> confettiParticles;

  void Animate(Action OnEnd = {}) override;
  void OnChestOpened() override;

  static void Reflect(TypeBuilder<LevelVictoyAnimation>& b);
};

}  // namespace tt
