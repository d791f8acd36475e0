#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/time.h"
#include "engine/physics/physics.h"
#include "engine/reflect/builder.h"

namespace tt {

namespace {
constexpr float kMinMass = 1e-4f;
// How fast a blast sets a piece tumbling: degrees a second per unit a second
// of speed it gave.
constexpr float kTumblePerSpeed = 40.0f;
}  // namespace

// A body coming back into the world starts at rest: a pooled piece does not
// carry the fall it was switched off in.
void Rigidbody::OnEnable() {
  velocity = angularVelocity = Vec3::Zero();
  Physics::Add(this);
}
void Rigidbody::OnDisable() { Physics::Remove(this); }

void Rigidbody::AddForce(Vec3 force) { pendingForce_ = pendingForce_ + force; }

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier) {
  // The upward modifier lowers the blast's centre, so pieces fly up more.
  const Vec3 centre = position - Vec3::Up() * upwardsModifier;
  Vec3 away = transform().position() - centre;
  const float distance = away.Magnitude();
  if (radius > 0.0f && distance > radius) return;
  const float share = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  away = distance > 1e-5f ? away * (1.0f / distance) : Vec3::Up();
  AddForce(away * (force * share));
  Vec3 axis = Vec3::Cross(Vec3::Up(), away);
  if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Right();
  const float speedGiven = force * share / std::max(mass, kMinMass) * Time::kFixedDeltaTime;
  pendingSpin_ = pendingSpin_ + axis.Normalized() * (speedGiven * kTumblePerSpeed);
}

void Rigidbody::Integrate(float dt) {
  if (isKinematic) {
    pendingForce_ = pendingSpin_ = Vec3::Zero();
    return;
  }
  Vec3 accel = pendingForce_ * (1.0f / std::max(mass, kMinMass));
  if (useGravity) accel = accel + Physics::kGravity;
  velocity = (velocity + accel * dt) * std::max(0.0f, 1.0f - drag * dt);
  angularVelocity = (angularVelocity + pendingSpin_) * std::max(0.0f, 1.0f - angularDrag * dt);
  pendingForce_ = pendingSpin_ = Vec3::Zero();

  Transform& t = transform();
  t.SetPosition(t.position() + velocity * dt);
  const float degreesPerSecond = angularVelocity.Magnitude();
  if (degreesPerSecond > 1e-4f)
    t.SetRotation(Quat::AngleAxis(degreesPerSecond * dt, angularVelocity * (1.0f / degreesPerSecond)) * t.rotation());
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& b) {
  b.Name("Rigidbody");
  b.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace tt
