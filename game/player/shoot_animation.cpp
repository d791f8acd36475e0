/*
 * Scales the object along a curve. Animate resets the clock and takes the first step, then Update
 * takes one step a frame until StepScale marks the clock as still.
 */
#include "game/player/shoot_animation.h"

#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

void ShootAnimation::Animate() {
  elapsed_ = 0.0f;
  startFrame_ = Time::FrameCount();
  StepScale();
}

void ShootAnimation::Update() {
  // The frame test stops a second step in the frame of the shot.
  if (elapsed_ >= 0.0f && Time::FrameCount() != startFrame_) StepScale();
}

void ShootAnimation::StepScale() {
  // The end is tested before stepping, so the last step may pass 1: with 0.15 s and 0.06 s frames,
  // t runs 0.4, 0.8, 1.2.
  if (elapsed_ > animationTime) {
    elapsed_ = -1.0f;
    return;
  }
  elapsed_ += Time::DeltaTime();
  const float t = animationTime > 0.0f ? elapsed_ / animationTime : 1.0f;
  transform().localScale = Vec3::LerpUnclamped(scaleLimits.from, scaleLimits.to, curve.Evaluate(t));
}

void ShootAnimation::Reflect(TypeBuilder<ShootAnimation>& b) {
  b.Name("ShootAnimation");
  b.Field("animationTime", &ShootAnimation::animationTime)
      .Field("curve", &ShootAnimation::curve)
      .Field("scaleLimits", &ShootAnimation::scaleLimits)
      .Method("Animate", &ShootAnimation::Animate);
}

}  // namespace tt
