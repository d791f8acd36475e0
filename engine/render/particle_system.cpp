/*
 * Runs a particle emitter: its play state, the birth, ageing and motion of its particles, and the
 * quads that show them. LateUpdate calls Simulate, which first moves the living and then emits by
 * time and by distance through EmitOne, so a new particle first moves in the next step. run_ holds
 * the play state, the emission clock and the particles; Play takes it out of Stopped through
 * Restart, and AppendQuads reads it without changing it. A lookOnly system draws its random
 * numbers from its own generator during Simulate and Emit.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/enabled_list.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

namespace {

// Below this a duration would make the cycle loop spin.
constexpr float kMinDuration = 0.01f;

// Whole particles owed; a rate that sums to a whole number over some frames
// must not lose one to rounding.
int Owed(float carry) { return static_cast<int>(carry + 1e-4f); }

Vec3 RandomAzimuth() {
  const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
  return {std::cos(a), 0.0f, std::sin(a)};
}

}  // namespace

void EmitterShape::Reflect(TypeBuilder<EmitterShape>& b) {
  b.Name("EmitterShape");
  b.Field("type", &EmitterShape::type)
      .Field("radius", &EmitterShape::radius)
      .Field("angle", &EmitterShape::angle)
      .Field("boxSize", &EmitterShape::boxSize)
      .Field("fromEdge", &EmitterShape::fromEdge);
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& b) {
  b.Name("ParticleBurst");
  b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// Visits the systems on all descendants, depth first, but not those on this object. A destroyed
// child is skipped with its whole subtree. Callbacks pass withChildren = false because the walk
// reaches every level by itself; with true, deeper systems would be visited again and again.
template <class Fn>
void ParticleSystem::ForEachChildSystem(Fn&& fn) {
  struct Walk {
    static void Down(GameObject& o, Fn& f) {
      for (GameObject* child : o.children()) {
        if (child->IsDestroyed()) continue;
        for (const auto& c : child->components())
          if (auto* ps = ComponentCast<ParticleSystem>(c.get()); ps != nullptr && !ps->IsDestroyed()) f(*ps);
        Down(*child, f);
      }
    }
  };
  Walk::Down(gameObject(), fn);
}

// Restarts only from Stopped. From Paused the cycle, the delay and the carries go on where they
// were.
void ParticleSystem::Play(bool withChildren) {
  if (run_.state == State::Stopped) Restart();
  run_.state = State::Playing;
  if (withChildren) ForEachChildSystem([](ParticleSystem& ps) { ps.Play(false); });
}

// Resets the emission clock but leaves the particles, so those still alive from an earlier run fly
// on.
void ParticleSystem::Restart() {
  Reserve(this);
  run_.emitting = true;
  run_.cycleFresh = true;
  run_.cycleTime = 0.0f;
  run_.delayLeft = startDelay;
  run_.rateCarry = 0.0f;
  run_.distanceCarry = 0.0f;
  // Without this, emission by distance would charge for the whole move made since the last run.
  run_.lastEmitterPosition = transform().position();
}

// Ends emission at once, but particles already out live on: Simulate also ages them in the Stopped
// state, and IsAlive stays true until they are gone.
void ParticleSystem::Stop(bool withChildren) {
  run_.state = State::Stopped;
  run_.emitting = false;
  if (withChildren) ForEachChildSystem([](ParticleSystem& ps) { ps.Stop(false); });
}

void ParticleSystem::Pause(bool withChildren) {
  // A stopped system paused is held at its start: Play then begins it.
  if (run_.state == State::Stopped) Restart();
  run_.state = State::Paused;
  if (withChildren) ForEachChildSystem([](ParticleSystem& ps) { ps.Pause(false); });
}

void ParticleSystem::Clear(bool withChildren) {
  run_.particles.clear();
  if (withChildren) ForEachChildSystem([](ParticleSystem& ps) { ps.Clear(false); });
}

namespace {

// While it lives, the game's generator is the system's own (for a look-only
// system); swapped back, the game's draws carry on as if nothing happened.
class LookRandomScope {
 public:
  // Scopes on the same generator must not nest: a second swap would bring the game's generator
  // back while the inner scope lives.
  LookRandomScope(bool on, Rng& own) : own_(on ? &own : nullptr) {
    if (own_ != nullptr) std::swap(Random::Generator(), *own_);
  }
  ~LookRandomScope() {
    // Swapping, not copying, also stores the advanced state in the system's own generator, so its
    // sequence goes on next time.
    if (own_ != nullptr) std::swap(Random::Generator(), *own_);
  }
  LookRandomScope(const LookRandomScope&) = delete;
  LookRandomScope& operator=(const LookRandomScope&) = delete;

 private:
  Rng* own_;
};

}  // namespace

// Works in any state and does not start the system. What exceeds maxParticles is dropped in
// EmitOne.
void ParticleSystem::Emit(int count) {
  LookRandomScope looks(lookOnly, lookRandom_);
  Reserve(this);
  const Mat4 world = LocalToWorld();
  const Vec3 origin = transform().position();
  for (int i = 0; i < count; ++i) EmitOne(world, origin);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (run_.state != State::Stopped || !run_.particles.empty()) return true;
  if (!withChildren) return false;
  bool alive = false;
  // The walk hands out mutable systems, hence the cast; the callback just asks each one whether it
  // is alive.
  const_cast<ParticleSystem*>(this)->ForEachChildSystem(
      [&](ParticleSystem& ps) { alive = alive || ps.IsAlive(false); });
  return alive;
}

// Makes room for the cap ahead of time, so push_back in EmitOne need not reallocate in the middle
// of play. A negative maxParticles counts as 0, and lowering it later does not shrink the buffer.
// `named` is the system whose object path appears in the error.
void ParticleSystem::Reserve(const ParticleSystem* named) {
  const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
  if (run_.particles.capacity() >= cap) return;
  try {
    run_.particles.reserve(cap);
  } catch (const std::bad_alloc&) {
    // A count from data that no memory holds: the error names what asked.
    throw std::runtime_error("ParticleSystem on " + named->gameObject().Path() + ": maxParticles " +
                             std::to_string(maxParticles) + " cannot be allocated (std::bad_alloc)");
  } catch (const std::length_error&) {
    throw std::runtime_error("ParticleSystem on " + named->gameObject().Path() + ": maxParticles " +
                             std::to_string(maxParticles) + " cannot be allocated (too many)");
  }
}

Mat4 ParticleSystem::LocalToWorld() const {
  const Transform& t = transform();
  return Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
}

// A copy is not on its object yet: a failure names the one it copies.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), ParticleSettings(other) {
  // run_ is not copied, so the copy takes over none of the original's particles or play state.
  Reserve(&other);
}

void ParticleSystem::Awake() {
  Reserve(this);
  // The same sequence every run for the same effect (FNV-1a of its name).
  uint64_t seed = 1469598103934665603ULL;
  // The cast keeps bytes above 127 from being sign-extended into the upper bits of the seed where
  // char is signed.
  for (char c : gameObject().name) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  lookRandom_ = Rng(seed);
}

// Runs at each enable, so with playOnAwake the effect starts over whenever the component is
// switched back on; OnDisable has left it Stopped and empty.
void ParticleSystem::OnEnable() {
  EnabledList<ParticleSystem>::Add(this);
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  EnabledList<ParticleSystem>::Remove(this);
  run_.state = State::Stopped;
  run_.emitting = false;
  run_.particles.clear();
}

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

// Paused freezes the particles, Stopped still ages and moves those that are left, and Playing also
// emits.
void ParticleSystem::Simulate(float dt) {
  LookRandomScope looks(lookOnly, lookRandom_);
  if (run_.state == State::Paused) {
    // A paused emitter that is moved does not owe particles for the move.
    run_.lastEmitterPosition = transform().position();
    return;
  }
  if (dt < 0.0f) dt = 0.0f;

  // Age and move what is alive; the dead are swapped out, order is free.
  const Vec3 gravity = simulationSpace == SimulationSpace::World
                           ? Vec3{0, -kGravity * gravityModifier, 0}
                           : transform().InverseTransformDirection(Vec3{0, -kGravity * gravityModifier, 0});
  // Clamped at 0: drag 5 with a dt of 0.3 would give -0.5 and throw the particles backwards.
  const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  auto& ps = run_.particles;
  // `i` advances only when the particle stays. After a removal the slot holds the former last
  // particle, which has not been aged yet in this step.
  for (size_t i = 0; i < ps.size();) {
    Particle& p = ps[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = ps.back();
      ps.pop_back();
      continue;
    }
    // Position uses the velocity just updated, and drag also acts on the gravity added in this
    // step.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    ++i;
  }

  if (run_.state != State::Playing) return;
  if (run_.emitting) {
    const Mat4 world = LocalToWorld();
    float emitDt = dt;
    if (run_.delayLeft > 0.0f) {
      // The step that ends the delay emits for the rest of its time: with 0.05 left and a dt of
      // 0.08, emission gets 0.03.
      const float used = std::min(run_.delayLeft, emitDt);
      run_.delayLeft -= used;
      emitDt -= used;
    }
    if (run_.delayLeft <= 0.0f) EmitFromTime(emitDt, world);

    // Along the path the emitter moved this step.
    const Vec3 now = transform().position();
    if (rateOverDistance > 0.0f) {
      // From an empty carry, a rate of 2 and a move of 1.3 owe 2.6: two particles, placed at half
      // and at the end of the path, with 0.6 kept for later.
      run_.distanceCarry += rateOverDistance * Vec3::Distance(run_.lastEmitterPosition, now);
      const int n = Owed(run_.distanceCarry);
      run_.distanceCarry -= static_cast<float>(n);
      for (int i = 0; i < n; ++i)
        EmitOne(world, Vec3::Lerp(run_.lastEmitterPosition, now, static_cast<float>(i + 1) / static_cast<float>(n)));
    }
    // Updated even when rateOverDistance is 0, so a rate switched on later does not charge for
    // earlier moves.
    run_.lastEmitterPosition = now;
  }
  // A finished system stops itself once its last particle is gone.
  if (!run_.emitting && run_.particles.empty()) run_.state = State::Stopped;
}

// Splits the step at cycle ends, so a long one can run through several cycles. With duration 1,
// looping, cycleTime 0.9 and dt 0.3, the first pass covers 0.9 to 1 and the second 0 to 0.2.
void ParticleSystem::EmitFromTime(float dt, const Mat4& world) {
  const float length = std::max(duration, kMinDuration);
  const Vec3 origin = transform().position();
  float remaining = dt;
  for (;;) {
    // The window is open at its lower end, so a burst at 0.5 fires in the step that ends on 0.5
    // and not again in the next. A burst later than the cycle's length does not fire.
    const float from = run_.cycleTime;
    const float to = std::min(from + remaining, length);
    // Bursts whose moment falls in (from, to]; at a cycle's start its own
    // moment 0 counts too.
    for (const ParticleBurst& b : bursts)
      if ((b.time > from || (run_.cycleFresh && b.time >= from)) && b.time <= to)
        for (int i = 0; i < b.count; ++i) EmitOne(world, origin);
    // Cleared even after a step of zero length, which has already fired the bursts at 0; the next
    // step must not repeat them.
    run_.cycleFresh = false;

    run_.rateCarry += rateOverTime * (to - from);
    const int n = Owed(run_.rateCarry);
    // Can leave the carry just below zero, as when Owed takes 0.99995 for 1. The small debt is
    // kept, so the rate holds over time.
    run_.rateCarry -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne(world, origin);

    remaining -= to - from;
    run_.cycleTime = to;
    if (to < length) return;
    if (!looping) {
      run_.emitting = false;
      return;
    }
    run_.cycleTime = 0.0f;
    run_.cycleFresh = true;
    // When a step ends exactly on the cycle's end, the new cycle's bursts at 0 wait for the next
    // step, and cycleFresh remembers them.
    if (remaining <= 0.0f) return;
  }
}

// Adds one particle, or none at the cap or when the drawn lifetime is not positive. The picks run
// in a fixed order, lifetime, shape, speed, then looks; changing it changes what a given seed
// produces.
void ParticleSystem::EmitOne(const Mat4& world, Vec3 origin) {
  if (run_.particles.size() >= static_cast<size_t>(std::max(0, maxParticles))) return;
  const float lifetime = startLifetime.Pick();
  if (lifetime <= 0.0f) return;

  // A point and a direction in the object's own space.
  Vec3 pos{}, dir{0, 1, 0};
  switch (shape.type) {
    case EmitterShapeType::Sphere:
    case EmitterShapeType::Hemisphere: {
      dir = Random::onUnitSphere();
      // Folding the lower half upwards keeps the directions evenly spread over the half that
      // remains.
      if (shape.type == EmitterShapeType::Hemisphere) dir.y = std::fabs(dir.y);
      // Cube root: uniform through the volume rather than bunched at the centre.
      const float r = shape.fromEdge ? shape.radius : shape.radius * std::cbrt(Random::value());
      pos = dir * r;
      break;
    }
    case EmitterShapeType::Cone: {
      const Vec3 out = RandomAzimuth();
      // Area grows with the square of the radius, so the root spreads particles evenly over the
      // disc: a draw of 0.25 gives half the radius, which encloses a quarter of the area.
      const float share = std::sqrt(Random::value());
      pos = out * (shape.radius * share);
      // From the rim the direction leans by the full angle, from the centre
      // not at all; a point cone spreads over the whole angle instead.
      const float tilt = shape.angle * Mathf::Deg2Rad * (shape.radius > 0.0f ? share : std::sqrt(Random::value()));
      // With radius 2, angle 30 and share 0.5, the particle starts 1 unit out and leans by 15
      // degrees.
      dir = Vec3{0, std::cos(tilt), 0} + out * std::sin(tilt);
      break;
    }
    case EmitterShapeType::Circle: {
      dir = RandomAzimuth();
      pos = dir * (shape.fromEdge ? shape.radius : shape.radius * std::sqrt(Random::value()));
      break;
    }
    case EmitterShapeType::Box: {
      // `dir` keeps its first value, so a box emits along the object's own up axis.
      pos = {Random::Range(-0.5f, 0.5f) * shape.boxSize.x, Random::Range(-0.5f, 0.5f) * shape.boxSize.y,
             Random::Range(-0.5f, 0.5f) * shape.boxSize.z};
      break;
    }
  }

  Particle p;
  p.lifetime = lifetime;
  const float speed = startSpeed.Pick();
  if (simulationSpace == SimulationSpace::World) {
    // `origin` may lie behind the object on the path it moved this step.
    p.position = world.MultiplyPoint3x4(pos) - transform().position() + origin;
    // Normalised after the transform, so the object's scale does not alter the speed of world
    // particles.
    p.velocity = world.MultiplyVector(dir).Normalized() * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.size = startSize.Pick();
  p.color = startColor.Pick();
  p.rotation = startRotation.Pick();
  p.rotationSpeed = rotationSpeed.Pick();
  run_.particles.push_back(p);
}

namespace {
// One switch shared by all systems, read only when drawing those with `flash` set.
bool flashesHeld = false;
}  // namespace

void ParticleSystem::HoldFlashes(bool held) { flashesHeld = held; }
bool ParticleSystem::FlashesHeld() { return flashesHeld; }

// Appends one quad per particle, or two with a core, to what the frame already holds. A held flash
// is merely not drawn; its particles go on being simulated.
void ParticleSystem::AppendQuads(FrameDesc& out, const Mat4& localToWorld, const Mat4& view) const {
  if (flash && flashesHeld) return;
  const bool local = simulationSpace == SimulationSpace::Local;
  const bool tint = !colorOverLifetime.empty();
  const bool grow = !sizeOverLifetime.keys.empty();
  for (const Particle& p : run_.particles) {
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    ParticleQuad q;
    q.position = local ? localToWorld.MultiplyPoint3x4(p.position) : p.position;
    const float size = p.size * (grow ? sizeOverLifetime.Evaluate(t) : 1.0f);
    q.size = {size * aspect, size};
    q.rotation = p.rotation;
    if (alignToVelocity) {
      const Vec3 worldVelocity = local ? localToWorld.MultiplyVector(p.velocity) : p.velocity;
      const Vec3 onScreen = view.MultiplyVector(worldVelocity);
      // The angle is added to the particle's own rotation, which thus acts as an offset from the
      // direction of flight. Motion straight along the view axis has no direction on screen and
      // adds nothing.
      if (onScreen.x != 0.0f || onScreen.y != 0.0f) q.rotation += std::atan2(onScreen.y, onScreen.x) * Mathf::Rad2Deg;
    }
    q.color = tint ? p.color * colorOverLifetime.Evaluate(t) : p.color;
    q.blend = blend;
    q.shape = renderShape;
    out.particles.push_back(q);
    if (core > 0.0f) {
      // The quad pushed above was a copy, so `q` is reused: the core differs from it in size and
      // colour only.
      q.size = q.size * core;
      // Takes the alpha of the tinted colour, so the core fades along with its particle.
      const Color white{1, 1, 1, q.color.a};
      q.color = Color::Lerp(q.color, white, kCoreWhite);
      out.particles.push_back(q);
    }
  }
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& b) {
  b.Name("ParticleSystem");
  // The names Play, Stop and Clear lead to PlayEffect, StopEffect and ClearEffect, not to the
  // members of those names that take withChildren.
  b.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("drag", &ParticleSystem::drag)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("blend", &ParticleSystem::blend)
      .Field("renderShape", &ParticleSystem::renderShape)
      .Field("aspect", &ParticleSystem::aspect)
      .Field("alignToVelocity", &ParticleSystem::alignToVelocity)
      .Field("core", &ParticleSystem::core)
      .Field("lookOnly", &ParticleSystem::lookOnly)
      .Field("flash", &ParticleSystem::flash)
      .Method("Play", &ParticleSystem::PlayEffect)
      .Method("Stop", &ParticleSystem::StopEffect)
      .Method("Clear", &ParticleSystem::ClearEffect);
}

}  // namespace tt
