#pragma once
// A body the physics step moves: gravity, drag, forces and spin, on the
// fixed step of scaled time. A kinematic body is moved by its own code
// instead and only carries its colliders, which then report trigger
// contacts (a thrown blade). A body whose object becomes active starts at
// rest.
//   {"type": "Rigidbody", "mass": 0.4, "drag": 0.2, "isKinematic": false}
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;          // share of the speed lost per second
  float angularDrag = 0.05f;  // the same for the spin
  bool useGravity = true;
  bool isKinematic = false;
  Vec3 velocity{};
  Vec3 angularVelocity{};  // degrees a second about each axis, world space

  // A force over the next physics step (mass-scaled).
  void AddForce(Vec3 force);
  // The force from a blast at `position` that fades linearly to nothing at
  // `radius` (everywhere full when the radius is 0), pushing the body away
  // from the centre; it also sets the body tumbling away from the blast.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f);

  // One step of `dt` seconds (the physics step calls it).
  void Integrate(float dt);

  static void Reflect(TypeBuilder<Rigidbody>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  Vec3 pendingForce_{};
  Vec3 pendingSpin_{};
  int index_ = -1;
};

}  // namespace tt
