#pragma once
// A particle effect: emits camera-facing quads over time and in bursts, and
// moves them under gravity until their lifetime ends.
//   {"type": "ParticleSystem", "duration": 1, "looping": false,
//    "startLifetime": [0.4, 0.8], "startSpeed": [3, 6], "startSize": 0.2,
//    "startColor": ["#ffd23f", "#ff8a2b"], "gravityModifier": 1,
//    "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}],
//    "shape": {"type": "Cone", "angle": 35, "radius": 0.2},
//    "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]],
//    "sizeOverLifetime": {"keys": [[0, 1, -1, -1], [1, 0, -1, -1]]}}
//
// Playing follows the common game platforms: Play, Stop, Pause and Clear
// act on the child objects' systems too unless told otherwise; Stop ends
// the emission and lets the living particles run out; Pause freezes
// everything until Play resumes (pausing a stopped system holds it at its
// start); a system that does not loop stops by itself once its duration is
// over and its last particle has died. With playOnAwake it plays whenever its object becomes active;
// becoming inactive stops it and removes its particles.
//
// Particles live in a buffer of maxParticles, reserved at creation; when it
// is full new particles are dropped. Simulation runs in LateUpdate on scaled
// time (unscaled with useUnscaledTime).
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/math/mat4.h"
#include "engine/math/random.h"
#include "engine/reflect/reflect.h"
#include "engine/render/color_gradient.h"
#include "engine/render/min_max.h"
#include "engine/render/render_device.h"
#include "engine/render/render_enums.h"

namespace tt {

enum class SimulationSpace { Local, World };
// Sphere and Hemisphere (upper half) emit outwards; Cone opens along the
// object's up (+y) from a disc of `radius`; Circle emits outwards in the
// object's xz plane; Box emits up from anywhere inside `boxSize`.
enum class EmitterShapeType { Sphere, Hemisphere, Cone, Circle, Box };

struct EmitterShape {
  EmitterShapeType type = EmitterShapeType::Cone;
  float radius = 1.0f;
  float angle = 25.0f;  // Cone: degrees off the axis at the rim
  Vec3 boxSize{1, 1, 1};
  bool fromEdge = false;  // Sphere, Hemisphere, Circle: on the surface only
  static void Reflect(TypeBuilder<EmitterShape>& b);
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
  static void Reflect(TypeBuilder<ParticleBurst>& b);
};

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;
  Color color = Color::White();
  float size = 1.0f;
  float rotation = 0.0f;  // degrees
  float rotationSpeed = 0.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

// What a system is configured with: kept apart so that a copy can take all
// of it and still start its own run with its particle buffer in place.
struct ParticleSettings {
  // Main
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  MinMaxFloat startLifetime{5.0f};
  MinMaxFloat startSpeed{5.0f};
  MinMaxFloat startSize{1.0f};
  MinMaxColor startColor{};
  MinMaxFloat startRotation{0.0f};
  MinMaxFloat rotationSpeed{0.0f};  // degrees a second
  float gravityModifier = 0.0f;
  float drag = 0.0f;  // share of the speed lost per second
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  // Emission
  float rateOverTime = 10.0f;
  float rateOverDistance = 0.0f;  // particles per world unit the emitter moves
  std::vector<ParticleBurst> bursts;
  EmitterShape shape;
  // Over lifetime (0 at birth, 1 at death); empty means no change.
  ColorGradient colorOverLifetime;
  AnimationCurve sizeOverLifetime;
  // Look
  BlendMode blend = BlendMode::Alpha;
  ParticleShape renderShape = ParticleShape::SoftDot;
  float aspect = 1.0f;           // quad width over height; aligned quads stretch their width along the motion
  bool alignToVelocity = false;  // quad's width along the on-screen motion
  // A hot core: each particle is drawn a second time on top, this share of
  // its size and most of the way to white, so additive sparks glow from
  // the middle out. 0: no core.
  float core = 0.0f;
  // Draws its randomness from a generator of its own rather than the
  // game's, so adding or tuning a purely decorative effect never changes
  // what a seeded game deals (animals, rewards, recorded runs).
  bool lookOnly = false;
  // A bright flash the player may ask to be spared (reduced motion): it
  // runs as ever but is not drawn while flashes are held back.
  bool flash = false;
};

class ParticleSystem : public Component, public ParticleSettings {
 public:
  static constexpr float kGravity = 9.81f;
  static constexpr float kCoreWhite = 0.7f;  // how far a core's colour goes to white

  // Held back, systems marked `flash` are not drawn (the game's setting).
  static void HoldFlashes(bool held);
  static bool FlashesHeld();

  ParticleSystem() = default;
  // A copy of a template may sit in an inactive pool until it first plays:
  // its buffer is made here, at the copy, not in the frame that plays it.
  ParticleSystem(const ParticleSystem& other);

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits at once, playing or not.
  void Emit(int count);

  bool isPlaying() const { return run_.state == State::Playing; }
  bool isPaused() const { return run_.state == State::Paused; }
  bool isStopped() const { return run_.state == State::Stopped; }
  bool isEmitting() const { return run_.state == State::Playing && run_.emitting; }
  // Playing, paused or with living particles (here or in a child system).
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  float time() const { return run_.cycleTime; }
  int particleCount() const { return static_cast<int>(run_.particles.size()); }
  std::span<const Particle> particles() const { return run_.particles; }

  // One simulation step; LateUpdate calls it with the frame time.
  void Simulate(float dt);
  // Appends the living particles as quads. `localToWorld` is the object's
  // world matrix, `view` the camera's.
  void AppendQuads(FrameDesc& out, const Mat4& localToWorld, const Mat4& view) const;

  // No-argument wrappers for data bindings and delayed calls.
  void PlayEffect() { Play(); }
  void StopEffect() { Stop(); }
  void ClearEffect() { Clear(); }

  static void Reflect(TypeBuilder<ParticleSystem>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  enum class State { Stopped, Playing, Paused };

  template <class Fn>
  void ForEachChildSystem(Fn&& fn);
  Mat4 LocalToWorld() const;
  void Restart();  // a fresh cycle, for Play or Pause from stopped
  void EmitOne(const Mat4& localToWorld, Vec3 origin);
  void EmitFromTime(float dt, const Mat4& localToWorld);
  // A failure names `named`'s object.
  void Reserve(const ParticleSystem* named);

  // What a copy (of a template) starts afresh rather than inherits.
  struct Run {
    Run() = default;
    Run(const Run&) {}
    Run& operator=(const Run&) { return *this; }

    std::vector<Particle> particles;
    State state = State::Stopped;
    bool emitting = false;
    bool cycleFresh = false;  // the cycle just began: bursts at its start are due
    float cycleTime = 0.0f;
    float delayLeft = 0.0f;
    float rateCarry = 0.0f;      // fractions of a particle owed by rateOverTime
    float distanceCarry = 0.0f;  // and by rateOverDistance
    Vec3 lastEmitterPosition{};
  };
  Run run_;
  Rng lookRandom_{0};  // for lookOnly systems, seeded from the object's name
};

}  // namespace tt

TT_ENUM_NAMES(tt::SimulationSpace, "Local", "World")
TT_ENUM_NAMES(tt::EmitterShapeType, "Sphere", "Hemisphere", "Cone", "Circle", "Box")
