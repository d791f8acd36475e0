#pragma once
// The physics world: registered lists of colliders and bodies, the step
// that runs in the frame's trigger phase, and ray queries.
//
// A step first moves the dynamic bodies (fixed steps of scaled time, at most
// a few per frame), then tests every collider that moves with a body against
// every collider that does not, along the whole segment each of them moved
// since the last step (their relative motion), so a fast thrower's blade
// cannot pass through anything between two frames whatever the frame time.
// Bodies do not touch other bodies. Each new touching pair is delivered once,
// in the order the touches happened along the motion; a receiver that became
// inactive on an earlier touch hears no later ones. Nothing is allocated per
// step once the lists have grown to the scene's size.
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/collider.h"

namespace tt {

class Rigidbody;

class Physics {
 public:
  static constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};
  static constexpr int kMaxFixedStepsPerFrame = 4;

  // The frame's trigger phase (the composition root hands it to the frame
  // loop).
  static void Step();

  // The closest collider along the ray (triggers included).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity);

  static const std::vector<Collider*>& Colliders() { return W().colliders; }
  static int BodyCount() { return static_cast<int>(W().bodies.size()); }
  // Forgets every list and pair (tests, shutdown).
  static void Reset();

 private:
  friend class Collider;
  friend class Rigidbody;

  struct Pair {
    Collider* mover;
    Collider* other;
    bool seen;
  };
  struct Contact {
    Handle<Collider> mover;
    Handle<Collider> other;
    float at;  // share of the mover's motion
    Vec3 point;
    Vec3 moverRewind, otherRewind;
  };
  struct World {
    World();
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Pair> touching;
    std::vector<Contact> contacts;
    float fixedCarry = 0.0f;
  };
  static World& W();

  static void Add(Collider* c);
  static void Remove(Collider* c);
  static void Add(Rigidbody* b);
  static void Remove(Rigidbody* b);
  static void MoveBodies();
  static void FindContacts();
  static void Deliver();
  static bool Touching(const Collider* mover, const Collider* other);
  static void SendEnter(Collider& receiverSide, Collider& other, const TriggerContact& contact);
};

}  // namespace tt
