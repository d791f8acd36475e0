#include "game/animals/animal_body.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/camera.h"
#include "game/animals/animal.h"
#include "game/animals/animal_animation.h"
#include "game/animals/movement_pattern_controller.h"

namespace tt {

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kRadToDeg = 57.29578f;
// A jump of the ring's pattern is higher than this; the hop of the model is
// not, and must not count as leaving the ground.
constexpr float kAirborneAbove = 0.03f;
constexpr float kNearGround = 0.35f;
constexpr float kLandingSpeed = 1.0f;  // units a second, up or down
// Farther than this in one frame is a placement (the first step onto the
// ring), not a walk.
constexpr float kLongestStep = 0.5f;
constexpr float kSpringStiffness = 260.0f;
constexpr float kSpringDamping = 12.0f;
constexpr float kMostSquash = 0.45f;

// Each animal blinks on its own clock, seeded by the spot where it first
// stands on its ring: not from the game's random sequence, which must stay
// what the recorded runs saw, and the same in two runs of one seed.
uint32_t SeedFrom(Vec3 at) {
  uint32_t h = 0x9e3779b9u;
  for (const float f : {at.x, at.y, at.z}) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 0x01000193u;
    h ^= h >> 15;
  }
  return h * 1664525u + 1013904223u;
}

float Approach(float from, float to, float share) { return from + (to - from) * std::clamp(share, 0.0f, 1.0f); }

float WrapDegrees(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a <= -180.0f) a += 360.0f;
  return a;
}

// Overshoots a little before it settles at 1: a balloon that pops open.
float EaseOutBack(float t) {
  const float c = 1.7f, u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

void SetShown(GameObject* o, bool shown) {
  if (o != nullptr && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void AnimalBody::Awake() {
  if (Transform* e = eyes.get()) eyesScale_ = e->localScale;
  if (Transform* l = legA.get()) legARest_ = l->localPosition, legARot_ = l->localRotation;
  if (Transform* l = legB.get()) legBRest_ = l->localPosition, legBRot_ = l->localRotation;
  if (GameObject* d = dizzy.get()) {
    dizzyScale_ = d->transform().localScale;
    SetShown(d, false);
  }
  if (Transform* b = balloon.get()) SetShown(&b->gameObject(), false);
}

void AnimalBody::LateUpdate() {
  const float dt = Time::DeltaTime();
  Animal* root = animal.get();
  if (dt <= 0 || root == nullptr) return;  // a hit-stop or a pause holds the pose
  const Vec3 at = root->transform().position();
  if (!placed_) {
    placed_ = true;
    lastAt_ = at;
    lastY_ = at.y;
    seed_ = SeedFrom(at);
    // The first blink anywhere in the first interval, so animals that
    // appear together do not blink together.
    blinkIn_ = blinkEveryMax * static_cast<float>(seed_ >> 8) / 16777216.0f;
  }

  // Hurt from the frame its picture shows until the animals are let go.
  GameObject* picture = hurtEyes.get();
  if (!hurt_ && picture != nullptr && picture->activeSelf()) {
    hurt_ = true;
    hurtTime_ = 0;
    squashSpeed_ -= hurtSquash;
    if (Transform* e = eyes.get()) SetShown(&e->gameObject(), false);
    SetShown(dizzy.get(), true);
  } else if (hurt_ && !root->freeze) {
    hurt_ = false;
    SetShown(picture, false);  // shown afresh by the next hit
    if (Transform* e = eyes.get()) SetShown(&e->gameObject(), true);
    SetShown(dizzy.get(), false);
  }

  Turn(at, dt);
  Walk(dt);
  Blink(dt);
  Spring(at, dt);
  HurtPose(dt);
  Balloon(dt);
  lastAt_ = at;
}

void AnimalBody::Turn(Vec3 at, float dt) {
  Vec3 step = at - lastAt_;
  step.y = 0;
  const float dist = step.Magnitude();
  if (dist > 1e-5f && dist < kLongestStep) {
    travel_ = step / dist;
    speed_ = Approach(speed_, dist / dt, dt * 12.0f);
    phase_ += dist / std::max(0.05f, stride);
    phase_ -= std::floor(phase_);
  } else {
    speed_ = Approach(speed_, 0, dt * 12.0f);
  }

  Camera* cam = camera_.get();
  if (cam == nullptr) {
    cam = Camera::main();
    camera_ = Handle<Camera>(cam);
  }
  Vec3 toCamera{};
  if (cam != nullptr) {
    toCamera = cam->transform().position() - at;
    toCamera.y = 0;
    const float m = toCamera.Magnitude();
    toCamera = m > 1e-4f ? toCamera / m : Vec3{};
  }
  // Struck, it looks at the thrower, so its hurt face is seen.
  const Vec3 want = hurt_ ? toCamera : travel_ * faceTravel + toCamera * faceCamera;
  if (want.Magnitude() < 1e-3f) return;
  const Vec3 local = animal->transform().InverseTransformDirection(want);
  float target = std::atan2(local.x, local.z) * kRadToDeg;
  if (keepAxis) target = std::fabs(target) <= 90.0f ? 0.0f : 180.0f;
  yaw_ = WrapDegrees(yaw_ + WrapDegrees(target - yaw_) * std::min(1.0f, dt * (hurt_ ? 2.0f : 1.0f) * turnRate));
}

void AnimalBody::Walk(float dt) {
  const bool floating = model && model->Floating();
  const float want = hurt_ || floating || airborne_ ? 0.0f : std::clamp(speed_ / std::max(0.01f, walkSpeed), 0.0f, 1.0f);
  amount_ = Approach(amount_, want, dt * 8.0f);
  const float s = std::sin(kTau * phase_), c = std::cos(kTau * phase_);
  // A leg lifts while it swings forward and is planted while it swings back.
  if (Transform* l = legA.get()) {
    l->localRotation = legARot_ * Quat::Euler(s * stepSwing * amount_, 0, 0);
    l->localPosition = legARest_ + Vec3{0, std::max(0.0f, c) * stepLift * amount_, 0};
  }
  if (Transform* l = legB.get()) {
    l->localRotation = legBRot_ * Quat::Euler(-s * stepSwing * amount_, 0, 0);
    l->localPosition = legBRest_ + Vec3{0, std::max(0.0f, -c) * stepLift * amount_, 0};
  }
}

void AnimalBody::Blink(float dt) {
  Transform* e = eyes.get();
  if (e == nullptr) return;
  blinkIn_ -= dt;
  if (blinkIn_ <= 0) {
    seed_ = seed_ * 1664525u + 1013904223u;
    const float u = static_cast<float>(seed_ >> 8) / 16777216.0f;
    blinkIn_ = blinkEveryMin + u * (blinkEveryMax - blinkEveryMin);
    blinkLeft_ = blinkTime;
  }
  float open = 1;
  if (blinkLeft_ > 0) {
    blinkLeft_ = std::max(0.0f, blinkLeft_ - dt);
    const float k = 1.0f - blinkLeft_ / std::max(0.01f, blinkTime);
    open = 1.0f - 0.9f * std::sin(3.1415927f * k);
  }
  e->localScale = {eyesScale_.x, eyesScale_.y * open, eyesScale_.z};
}

void AnimalBody::Spring(Vec3 at, float dt) {
  // Read from the height alone: a pattern's hops bounce straight from one
  // into the next, so the feet are never seen on the ground between them.
  // A fall that stops near the ground is a landing; a rise that starts from
  // rest is a take-off. Fever's float up and down counts as well.
  const MovementPatternController* m = mover.get();
  const float ground = m != nullptr && m->HasGround() ? m->GroundHeight() : at.y;
  const float vy = (at.y - lastY_) / dt;
  const bool low = at.y < ground + kNearGround;
  if (low && lastVy_ < -kLandingSpeed && vy > lastVy_ * 0.3f) {
    squashSpeed_ -= landSquash * std::min(1.5f, -lastVy_ / 4.0f);
  } else if (low && lastVy_ < kLandingSpeed * 0.5f && vy > kLandingSpeed) {
    squashSpeed_ += takeOffStretch;
  }
  airborne_ = at.y > ground + kAirborneAbove;
  lastY_ = at.y;
  lastVy_ = vy;
  // In steps no longer than a frame at 60 fps, so a slow frame cannot make
  // the spring blow up.
  for (float left = dt; left > 0;) {
    const float h = std::min(left, 1.0f / 60.0f);
    squashSpeed_ += (-kSpringStiffness * squash_ - kSpringDamping * squashSpeed_) * h;
    squash_ = std::clamp(squash_ + squashSpeed_ * h, -kMostSquash, kMostSquash);
    left -= h;
  }
}

void AnimalBody::HurtPose(float dt) {
  float tilt = 0, wobble = 0;
  if (hurt_) {
    hurtTime_ += dt;
    const float t = hurtTime_;
    // Knocked back at once, then it settles half-way, dazed and swaying.
    tilt = hurtTilt * (t < 0.08f ? t / 0.08f : 0.45f + 0.55f * std::exp(-(t - 0.08f) * 6.0f));
    wobble = 9.0f * std::sin(t * 7.0f) * (0.4f + 0.6f * std::exp(-t * 3.0f));
    if (GameObject* d = dizzy.get()) {
      const float pop = t < 0.15f ? EaseOutBack(t / 0.15f) : 1.0f;
      d->transform().localScale = dizzyScale_ * pop;
    }
  }
  const float s = std::sin(kTau * phase_);
  Transform& rig = transform();
  rig.localPosition = {0, bob * amount_ * std::fabs(s), 0};
  rig.localRotation = Quat::Euler(0, yaw_, 0) * Quat::Euler(-tilt, 0, waddle * amount_ * s + wobble);
  rig.localScale = {1.0f - 0.5f * squash_, 1.0f + squash_, 1.0f - 0.5f * squash_};
}

void AnimalBody::Balloon(float dt) {
  Transform* b = balloon.get();
  if (b == nullptr) return;
  const bool floating = model && model->Floating();
  balloonShow_ = std::clamp(balloonShow_ + dt * (floating ? 1.0f / 0.3f : -1.0f / 0.15f), 0.0f, 1.0f);
  SetShown(&b->gameObject(), balloonShow_ > 0);
  if (balloonShow_ <= 0) return;
  balloonTime_ += dt;
  const float grow = floating ? EaseOutBack(balloonShow_) : balloonShow_;
  b->localScale = Vec3{1, 1, 1} * grow;
  b->localRotation = Quat::Euler(6.0f * std::sin(balloonTime_ * 2.3f), 0, 9.0f * std::sin(balloonTime_ * 1.7f));
}

void AnimalBody::Reflect(TypeBuilder<AnimalBody>& b) {
  b.Name("AnimalBody");
  b.Field("animal", &AnimalBody::animal)
      .Field("model", &AnimalBody::model)
      .Field("mover", &AnimalBody::mover)
      .Field("eyes", &AnimalBody::eyes)
      .Field("hurtEyes", &AnimalBody::hurtEyes)
      .Field("dizzy", &AnimalBody::dizzy)
      .Field("legA", &AnimalBody::legA)
      .Field("legB", &AnimalBody::legB)
      .Field("balloon", &AnimalBody::balloon)
      .Field("faceTravel", &AnimalBody::faceTravel)
      .Field("faceCamera", &AnimalBody::faceCamera)
      .Field("keepAxis", &AnimalBody::keepAxis)
      .Field("turnRate", &AnimalBody::turnRate)
      .Field("stride", &AnimalBody::stride)
      .Field("stepSwing", &AnimalBody::stepSwing)
      .Field("stepLift", &AnimalBody::stepLift)
      .Field("bob", &AnimalBody::bob)
      .Field("waddle", &AnimalBody::waddle)
      .Field("walkSpeed", &AnimalBody::walkSpeed)
      .Field("blinkEveryMin", &AnimalBody::blinkEveryMin)
      .Field("blinkEveryMax", &AnimalBody::blinkEveryMax)
      .Field("blinkTime", &AnimalBody::blinkTime)
      .Field("landSquash", &AnimalBody::landSquash)
      .Field("takeOffStretch", &AnimalBody::takeOffStretch)
      .Field("hurtSquash", &AnimalBody::hurtSquash)
      .Field("hurtTilt", &AnimalBody::hurtTilt);
}

}  // namespace tt
