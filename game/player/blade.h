#pragma once
// The thrown knife: a projectile whose model spins as it flies, whose
// effects follow its flight, and which goes back to its pool one second of
// scaled time after its launch when it touched nothing.
#include "game/player/projectile.h"

namespace tt {

class MeshRenderer;
class Transform;

class Blade : public Projectile {
 public:
  static constexpr float kLifetime = 1.0f;  // seconds of scaled time

  // configured
  float rotationsPerFrame = 24.0f;  // degrees a frame: the spin is per frame
  Handle<Transform> bladeModel;

  void Init(Vec3 position, int multiplier, bool feverMode, bool doubleDamage) override;
  using Projectile::Shoot;
  void Shoot(Vec3 forward) override;
  void OnUpdateTick() override;
  void Disable() override;
  void TakeLook(const MeshRenderer& look) override;

  static void Reflect(TypeBuilder<Blade>& b);

 protected:
  void Update() override;

 private:
  float disableIn_ = -1.0f;             // the scheduled disable; negative when none
  Handle<MeshRenderer> modelRenderer_;  // on bladeModel, found once
};

}  // namespace tt
