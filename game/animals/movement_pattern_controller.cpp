/*
 * Moves an animal round a centre by sampling its pattern's curves. Init stores the ring, the
 * centre and the place in the group, then starts PatternMovement, which each frame advances the
 * pattern time and sets rotation, position and model animation from it. The power-up and freeze
 * methods only change angularSpeed, which that routine reads every frame. Fever swaps the routine
 * for StraightMove: the pattern is paused first and resumed only when the way down has ended,
 * because both routines write the same position.
 */
#include "game/animals/movement_pattern_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/particle_system.h"
#include "engine/routine/timed_run.h"
#include "game/animals/animal_animation.h"
#include "game/framework/movement_pattern.h"

namespace tt {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kFullTurn = 6.2831855f;
constexpr float kSlowFactor = 0.5f;
}  // namespace

// Without a pattern the speed is 0, so pattern time stands still and the animal keeps its place on
// the ring.
float MovementPatternController::Speed() const { return pattern != nullptr ? pattern->speed : 0.0f; }

void MovementPatternController::Init(int layerOffsetArg, Transform* centerArg, int placementOffset) {
  if (pattern != nullptr) pattern->Init();
  center = Handle<Transform>(centerArg);
  layerOffset = layerOffsetArg;
  angularSpeed = Speed();
  // Group members are spread backwards along the ring: from offset 0, placement 2 gives -70
  // degrees. This and the fields above are set before the routine starts, since its first
  // placement reads them.
  modelOffset -= kPlacementStep * static_cast<float>(placementOffset);
  patternMovementRoutine = StartRoutine(PatternMovement());
}

void MovementPatternController::Move() {
  StopRoutine(patternMovementRoutine);
  patternMovementRoutine = StartRoutine(PatternMovement());
}

Routine MovementPatternController::PatternMovement() {
  patternTime_ = 0;
  // The template's own height: jumps are measured from it, never from the
  // pivot, so a sinking tree does not drag its animals into the ground.
  const float baseHeight = transform().position().y;
  groundHeight_ = baseHeight + upOffset;
  hasGround_ = true;
  for (;;) {
    // Time is accumulated rather than computed from a start time, so a change of angularSpeed
    // bends the motion without a jump: at speed 2, a frame of 0.02 s adds 0.04.
    patternTime_ += Time::DeltaTime() * angularSpeed;
    const float t = patternTime_;

    // Placed with the angle of the previous step: the ring lags the curve
    // by one frame.
    const Vec3 pivot = center ? center->position() : Vec3{};
    const float theta = angle + modelOffset * kDegToRad;
    const float r = RingRadius();
    // Only x and z survive from here: both branches below replace y with a height measured from
    // baseHeight.
    Vec3 position{pivot.x + r * std::cos(theta), pivot.y + upOffset, pivot.z + r * std::sin(theta)};
    const float dx = pivot.x - position.x, dz = pivot.z - position.z;
    transform().SetRotation(Quat::Euler(0, std::atan2(dx, dz) * kRadToDeg, 0));

    if (pattern != nullptr) {
      // One whole unit of the curve is one turn, run in the negative direction: a value of 0.25
      // gives about -1.57 radians.
      angle = -kFullTurn * pattern->Evaluate(t);
      position.y = kJumpHeight * pattern->EvaluateJump(t) + (baseHeight + upOffset);
    } else {
      position.y = baseHeight + upOffset;
    }
    transform().SetPosition(position);

    if (AnimalAnimation* m = model.get()) m->UpdateAnimation(pattern ? pattern->DirectionalCurve().Evaluate(t) : 0);
    co_await NextFrame();
  }
}

Routine MovementPatternController::StraightMove(Vec3 from, Vec3 to, std::function<void()> onEnd) {
  for (TimedRun run(kStraightMoveTime); run.Step();) {
    // The ratio is capped at 1 so that a long last frame cannot carry the animal past `to`.
    // Halfway through the fever rise of 3 units it is 1.5 units up.
    transform().SetPosition(from + (to - from) * std::min(1.0f, run.Ratio()));
    co_await NextFrame();
  }
  if (onEnd) onEnd();
}

// The routine keeps running while frozen, so the animal still follows a centre that moves
// sideways; only its pattern time stops.
void MovementPatternController::ToggleFreeze(bool state) { angularSpeed = state ? 0.0f : Speed(); }

void MovementPatternController::OnPowerActivated() {
  if (ParticleSystem* aura = slowSpeedAura.get()) aura->Play(true);
  // Half of the pattern's own speed, not of the current one, so a second activation does not slow
  // the animal further.
  angularSpeed = Speed() * kSlowFactor;
}

void MovementPatternController::OnPowerDeactivated() {
  if (ParticleSystem* aura = slowSpeedAura.get()) aura->Stop(true);
  angularSpeed = Speed();
}

void MovementPatternController::OnFeverStateChanged(bool state) {
  if (state) {
    // Disappearing: float straight up out of the blades' way, the pattern
    // paused where it was.
    angularSpeed = 0;
    // Taken before the rise starts, because the way down uses it as its target.
    initialPosition = transform().position();
    PauseRoutine(patternMovementRoutine);
    StartRoutine(StraightMove(initialPosition, initialPosition + Vec3{0, kFeverRise, 0}, nullptr));
    if (AnimalAnimation* m = model.get()) m->AnimateAscend(initialPosition);
    return;
  }
  // Appearing: back down to the exact spot, then on from the paused time.
  if (ParticleSystem* p = testParticles.get()) p->Stop(true);
  angularSpeed = Speed();
  // Starts from wherever the animal is now, so a rise that was not finished causes no jump.
  StartRoutine(StraightMove(transform().position(), initialPosition, [this] {
    if (AnimalAnimation* m = model.get()) m->AnimateDescend();
    ResumeRoutine(patternMovementRoutine);
  }));
}

void MovementPatternController::Destroy() {
  if (AnimalAnimation* m = model.get()) m->Destroy();
}

void MovementPatternController::Reflect(TypeBuilder<MovementPatternController>& b) {
  b.Name("MovementPatternController");
  b.Field("radius", &MovementPatternController::radius)
      .Field("angularSpeed", &MovementPatternController::angularSpeed)
      .Field("layerWidth", &MovementPatternController::layerWidth)
      .Field("layerOffset", &MovementPatternController::layerOffset)
      .Field("upOffset", &MovementPatternController::upOffset)
      .Field("model", &MovementPatternController::model)
      .Field("pattern", &MovementPatternController::pattern)
      .Field("angle", &MovementPatternController::angle)
      .Field("modelOffset", &MovementPatternController::modelOffset)
      .Field("testParticles", &MovementPatternController::testParticles)
      .Field("slowSpeedAura", &MovementPatternController::slowSpeedAura)
      .Method("ToggleFreeze", &MovementPatternController::ToggleFreeze)
      .Method("OnPowerActivated", &MovementPatternController::OnPowerActivated)
      .Method("OnPowerDeactivated", &MovementPatternController::OnPowerDeactivated)
      .Method("OnFeverStateChanged", &MovementPatternController::OnFeverStateChanged)
      .Method("SetPattern", &MovementPatternController::SetPattern)
      .Method("Move", &MovementPatternController::Move)
      .Method("Destroy", &MovementPatternController::Destroy);
}

}  // namespace tt
