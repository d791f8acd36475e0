#pragma once
// What makes an animal look alive, on top of its hop and lean: it turns to
// where it walks, steps its legs and waddles by the ground it covers, blinks
// now and then (each animal on its own clock), squashes when it lands and
// stretches as it takes off, reacts to a blade with a hurt pose, and holds a
// balloon while it floats in fever. Presentation only: it moves the rig under
// the model and the rig's parts, never the animal's root or its collider.
//
// The hurt pose starts when the expression shows its picture (the hurt eyes)
// and lasts while the animal stays frozen, so a game over keeps the struck
// animal dazed behind the card, and a second chance wakes it up.
#include <cstdint>

#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Animal;
class AnimalAnimation;
class Camera;
class MovementPatternController;
class Transform;

class AnimalBody : public Component {
 public:
  // configured: the animal's parts
  Handle<Animal> animal;
  Handle<AnimalAnimation> model;
  Handle<MovementPatternController> mover;
  Handle<Transform> eyes;        // squeezed to a line in a blink, hidden when hurt
  Handle<GameObject> hurtEyes;   // the expression's picture
  Handle<GameObject> dizzy;      // stars that circle the head while hurt
  Handle<Transform> legA;        // steps forward while legB steps back
  Handle<Transform> legB;
  Handle<Transform> balloon;     // a sibling of the rig, so no squash reaches it

  // configured: how it turns. The facing is the walking direction times
  // faceTravel plus the direction to the camera times faceCamera. A long
  // body (keepAxis) only ever turns end for end, so what is seen stays
  // over the collider that takes the blades.
  float faceTravel = 1.0f;
  float faceCamera = 0.7f;
  bool keepAxis = false;
  float turnRate = 10.0f;  // share of the turn per second (eased)

  // configured: the walk, by distance covered
  float stride = 0.55f;      // ground covered by one full step of both legs
  float stepSwing = 30.0f;   // degrees a leg swings forward and back
  float stepLift = 0.05f;    // how high a foot lifts
  float bob = 0.045f;        // body rise at each step
  float waddle = 7.0f;       // degrees of side-to-side roll
  float walkSpeed = 1.2f;    // speed at which the walk is at full swing

  // configured: blinks
  float blinkEveryMin = 1.8f;
  float blinkEveryMax = 4.6f;
  float blinkTime = 0.14f;

  // configured: squash and stretch, a spring on the body's height share
  float landSquash = 3.2f;   // downward kick of the spring on landing
  float takeOffStretch = 2.2f;
  float hurtSquash = 4.5f;
  float hurtTilt = 22.0f;    // degrees it rocks back from the blade

  static void Reflect(TypeBuilder<AnimalBody>& b);

  // Seen by tests and screenshots: what the pose is doing now.
  bool Hurt() const { return hurt_; }
  bool Blinking() const { return blinkLeft_ > 0; }
  float Squash() const { return squash_; }
  float WalkPhase() const { return phase_; }
  float WalkAmount() const { return amount_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Turn(Vec3 at, float dt);
  void Walk(float dt);
  void Blink(float dt);
  void Spring(Vec3 at, float dt);
  void HurtPose(float dt);
  void Balloon(float dt);

  Handle<Camera> camera_;
  Vec3 lastAt_{};
  Vec3 travel_{};  // last walking direction, horizontal, unit
  bool placed_ = false;
  float yaw_ = 0;  // degrees about the model's up axis
  float phase_ = 0;
  float amount_ = 0;  // how much the walk shows, 0 standing to 1 walking
  float speed_ = 0;
  float blinkIn_ = 2;
  float blinkLeft_ = 0;
  uint32_t seed_ = 1;
  float squash_ = 0, squashSpeed_ = 0;
  bool airborne_ = false;
  float lastY_ = 0, lastVy_ = 0;
  bool hurt_ = false;
  float hurtTime_ = 0;
  float balloonShow_ = 0;  // 0 hidden to 1 full
  float balloonTime_ = 0;
  Vec3 eyesScale_{1, 1, 1};
  Vec3 legARest_{}, legBRest_{};
  Quat legARot_ = Quat::Identity(), legBRot_ = Quat::Identity();
  Vec3 dizzyScale_{1, 1, 1};
};

}  // namespace tt
