/*
 * Activation drives the burst: OnEnable collects the child bodies and pushes them, Update counts
 * down, and PutBack restores the pieces and deactivates the object. OnTrunkDestroyed only moves
 * the object and switches it on, leaving the rest to OnEnable. The timer resetIn_ links these
 * steps, and a negative value means that no burst is waiting to be put back.
 */
#include "game/tree/explosion_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"
#include "game/tree/trunk.h"

namespace tt {

// Kept in local space, so a piece returns to its place within the effect wherever the effect has
// been moved.
void ExplosionPiece::Awake() { initialPosition = transform().localPosition; }

void ExplosionPiece::ResetToInitial() { transform().localPosition = initialPosition; }

void ExplosionPiece::Reflect(TypeBuilder<ExplosionPiece>& b) {
  b.Name("ExplosionPiece");
  b.Field("initialPosition", &ExplosionPiece::initialPosition)
      .Method("ResetToInitial", &ExplosionPiece::ResetToInitial);
}

void ExplosionEffect::OnEnable() {
  // Both lists are rebuilt at each activation, so they follow changes among the children.
  found_.clear();
  gameObject().GetComponentsInChildren(found_);
  bodies.clear();
  const Vec3 centre = transform().position();
  for (Rigidbody* body : found_) {
    bodies.push_back(Handle<Rigidbody>(body));
    body->AddExplosionForce(force, centre, radius, upwardsModifier);
  }
  resetIn_ = kResetDelay;
}

void ExplosionEffect::Update() {
  if (resetIn_ < 0.0f) return;
  resetIn_ -= Time::DeltaTime();
  if (resetIn_ <= 0.0f) PutBack();
}

void ExplosionEffect::PutBack() {
  // Disarmed here so that Update stays idle until OnEnable sets the delay again.
  resetIn_ = -1.0f;
  for (const Handle<Rigidbody>& h : bodies)
    if (Rigidbody* body = h.get())
      if (ExplosionPiece* piece = body->GetComponent<ExplosionPiece>()) piece->ResetToInitial();
  gameObject().SetActive(false);
}

void ExplosionEffect::OnTrunkDestroyed(const Payload& data) {
  const Trunk* trunk = data.Get<Trunk>(events::Destroyed::trunk);
  if (trunk == nullptr || dynamic_cast<const TopTrunk*>(trunk) != nullptr) return;
  // A burst still flying starts over from the new place.
  if (gameObject().activeSelf()) {
    // OnEnable answers the change from inactive to active, so the object has to go off here for
    // SetActive(true) below to fire a new burst.
    PutBack();
  }
  transform().SetPosition(trunk->transform().position());
  gameObject().SetActive(true);
}

void ExplosionEffect::Reflect(TypeBuilder<ExplosionEffect>& b) {
  b.Name("ExplosionEffect");
  b.Field("force", &ExplosionEffect::force)
      .Field("radius", &ExplosionEffect::radius)
      .Field("upwardsModifier", &ExplosionEffect::upwardsModifier)
      .Field("bodies", &ExplosionEffect::bodies)
      .Method("OnTrunkDestroyed", &ExplosionEffect::OnTrunkDestroyed);
}

}  // namespace tt
