/*
 * Keeps the lists of active colliders and bodies, moves the bodies in fixed steps and reports when
 * a moving collider begins to touch another. Step runs the stages in a fixed order: bodies move,
 * contacts are found and sorted by time, receivers are told, and the current positions become the
 * start of the next sweep. Pairs that touch are remembered between steps, which is how a lasting
 * touch is reported just once. Receivers may disable or destroy objects while they are being told,
 * so contacts hold handles that are looked up again before use.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/time.h"
#include "engine/physics/rigidbody.h"

namespace tt {

namespace {
// Room for a busy scene; the lists only grow past it when a scene needs more.
constexpr size_t kReservedColliders = 512;
constexpr size_t kReservedBodies = 256;
constexpr size_t kReservedPairs = 128;
}  // namespace

Physics::World::World() {
  colliders.reserve(kReservedColliders);
  bodies.reserve(kReservedBodies);
  touching.reserve(kReservedPairs);
  contacts.reserve(kReservedPairs);
}

// Built on first use, so the world exists however early a collider asks for it.
Physics::World& Physics::W() {
  static World world;
  return world;
}

void Physics::Add(Collider* c) {
  // A non-negative index means it is already listed, so adding twice does no harm.
  if (c->index_ >= 0) return;
  c->index_ = static_cast<int>(W().colliders.size());
  W().colliders.push_back(c);
}

void Physics::Remove(Collider* c) {
  World& w = W();
  if (c->index_ < 0) return;
  Collider* last = w.colliders.back();
  // The last entry fills the gap, which avoids shifting but changes the order: removing A from [A,
  // B, C] leaves [C, B].
  w.colliders[c->index_] = last;
  last->index_ = c->index_;
  w.colliders.pop_back();
  // Must follow the index update above, because last may be c itself.
  c->index_ = -1;
  // Forgetting its pairs means a collider that is enabled again while still overlapping reports a
  // new touch.
  std::erase_if(w.touching, [c](const Pair& p) { return p.mover == c || p.other == c; });
}

void Physics::Add(Rigidbody* b) {
  if (b->index_ >= 0) return;
  b->index_ = static_cast<int>(W().bodies.size());
  W().bodies.push_back(b);
}

void Physics::Remove(Rigidbody* b) {
  World& w = W();
  if (b->index_ < 0) return;
  Rigidbody* last = w.bodies.back();
  w.bodies[b->index_] = last;
  last->index_ = b->index_;
  w.bodies.pop_back();
  b->index_ = -1;
}

void Physics::Reset() {
  World& w = W();
  // Marking each entry as unlisted first lets a later Remove return early instead of indexing an
  // empty list.
  for (Collider* c : w.colliders) c->index_ = -1;
  for (Rigidbody* b : w.bodies) b->index_ = -1;
  w.colliders.clear();
  w.bodies.clear();
  w.touching.clear();
  w.contacts.clear();
  w.fixedCarry = 0.0f;
}

void Physics::Step() {
  MoveBodies();
  FindContacts();
  Deliver();
  // Taken after delivery, so a move made by a receiver during OnTriggerEnter is not swept in the
  // next step.
  for (Collider* c : W().colliders) c->sweepFrom_ = c->Shape().BoundCentre();
}

void Physics::MoveBodies() {
  World& w = W();
  // Collects frame time until a whole fixed step fits. Frames of 1/60 s give 0.0167 (no step),
  // then 0.0333: one step of 0.02, with 0.0133 left over.
  w.fixedCarry += Time::DeltaTime();
  int steps = 0;
  while (w.fixedCarry >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    for (Rigidbody* b : w.bodies) b->Integrate(Time::kFixedDeltaTime);
    w.fixedCarry -= Time::kFixedDeltaTime;
    ++steps;
  }
  // A frame too long to catch up with is let go rather than carried on.
  if (steps == kMaxFixedStepsPerFrame) w.fixedCarry = std::min(w.fixedCarry, Time::kFixedDeltaTime);
}

// Besides answering, marks the pair as seen, which saves it from the cleanup at the end of
// FindContacts.
bool Physics::Touching(const Collider* mover, const Collider* other) {
  for (Pair& p : W().touching)
    if (p.mover == mover && p.other == other) {
      p.seen = true;
      return true;
    }
  return false;
}

void Physics::FindContacts() {
  World& w = W();
  w.contacts.clear();
  for (Pair& p : w.touching) p.seen = false;
  for (Collider* m : w.colliders) {
    if (!m->body_ || !m->TakesContacts()) continue;
    const WorldShape mover = m->Shape();
    const Vec3 moved = mover.BoundCentre() - m->sweepFrom_;
    const float moverBound = mover.BoundRadius();
    for (Collider* o : w.colliders) {
      if (o->body_ || !o->TakesContacts()) continue;
      const WorldShape other = o->Shape();
      // In the other's frame: where the mover started relative to it, and
      // how far it went.
      const Vec3 otherMoved = other.BoundCentre() - o->sweepFrom_;
      // Treats the other as standing still: if the mover went 2 along x and the other 0.5, the
      // sweep covers 1.5.
      const Vec3 relative = moved - otherMoved;
      const WorldShape start = mover.Moved(relative * -1.0f);
      // Bounding spheres along the motion first: most pairs end here.
      const Vec3 from = start.BoundCentre(), to = mover.BoundCentre();
      const Vec3 near = Vec3::LerpUnclamped(from, to, Geometry::ClosestOnSegment(other.BoundCentre(), from, to));
      const float reach = moverBound + other.BoundRadius();
      // Farther apart than both bounding radii even at the closest point of the path, so the
      // shapes can't meet.
      if ((near - other.BoundCentre()).SqrMagnitude() > reach * reach) continue;
      std::optional<float> at = Geometry::Sweep(start, relative, other);
      // Touching runs only after a hit, so pairs that have separated stay unseen and are dropped
      // below.
      if (!at || Touching(m, o)) continue;
      // The share of the step left after the touch. With a touch at 0.25 and a move of 2, the
      // mover's rewind is 1.5.
      const float after = 1.0f - *at;
      w.contacts.push_back(Contact{Handle<Collider>(m), Handle<Collider>(o), *at, mover.BoundCentre() - moved * after,
                                   moved * after, otherMoved * after});
    }
  }
  std::erase_if(w.touching, [](const Pair& p) { return !p.seen; });
  // Few contacts a step: an insertion sort keeps them in the order they happened.
  for (size_t i = 1; i < w.contacts.size(); ++i)
    for (size_t j = i; j > 0 && w.contacts[j].at < w.contacts[j - 1].at; --j)
      std::swap(w.contacts[j], w.contacts[j - 1]);
}

void Physics::Deliver() {
  World& w = W();
  for (size_t i = 0; i < w.contacts.size(); ++i) {
    Collider* m = w.contacts[i].mover.get();
    Collider* o = w.contacts[i].other.get();
    // An earlier touch of this step may have switched either of them off.
    if (m == nullptr || o == nullptr || m->index_ < 0 || o->index_ < 0) continue;
    // Recorded before the receivers run, so that if one of them disables a collider, Remove finds
    // this pair and drops it.
    w.touching.push_back(Pair{m, o, true});
    const Contact& c = w.contacts[i];
    SendEnter(*m, *o, TriggerContact{c.point, c.moverRewind});
    // The first receivers may have destroyed either collider, so both are looked up again.
    m = c.mover.get();
    o = c.other.get();
    // The mover's index is not checked here: a mover that switches itself off on impact is still
    // reported to the other side.
    if (m != nullptr && o != nullptr && o->index_ >= 0) SendEnter(*o, *m, TriggerContact{c.point, c.otherRewind});
  }
  w.contacts.clear();
}

void Physics::SendEnter(Collider& receiverSide, Collider& other, const TriggerContact& contact) {
  Handle<Collider> self(&receiverSide), them(&other);
  auto tell = [&](GameObject& object) {
    const auto& components = object.components();
    // Goes by index and rereads the size, since a receiver may add components during the loop.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
      auto* receiver = dynamic_cast<TriggerReceiver*>(c);
      if (receiver == nullptr) continue;
      Collider* target = them.get();
      if (target == nullptr || !self) return;
      receiver->OnTriggerEnter(*target, contact);
    }
  };
  GameObject& own = receiverSide.gameObject();
  Rigidbody* body = receiverSide.attachedRigidbody();
  tell(own);
  // The body's object is told too, unless it is the collider's own object, which has already
  // heard.
  if (body != nullptr && self && &body->gameObject() != &own) tell(body->gameObject());
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool found = false;
  RaycastHit candidate;
  for (const Collider* c : W().colliders) {
    // The nearest distance so far becomes the limit for the remaining colliders. candidate keeps a
    // farther result from overwriting hit.
    if (!c->Raycast(ray, found ? hit.distance : maxDistance, candidate)) continue;
    if (found && candidate.distance >= hit.distance) continue;
    hit = candidate;
    found = true;
  }
  return found;
}

}  // namespace tt
