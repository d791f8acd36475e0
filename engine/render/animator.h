#pragma once
// A small animation state machine. Each state plays a clip at a speed and,
// when a clip that does not loop ends, moves on to its `next` state (or
// holds the last pose). Triggers switch states: a transition names a
// trigger, the state it leaves ("" for any) and the state it enters; a
// trigger no transition names enters the state of the same name.
//   {"type": "Animator", "defaultState": "Closed",
//    "states": [{"name": "Closed", "clip": "chestClosed"},
//               {"name": "Open", "clip": "chestOpen"}],
//    "transitions": [{"trigger": "Trigger", "to": "Open"},
//                    {"trigger": "Reset", "to": "Closed"}]}
//
// As on the common game platforms, a trigger stays set until a transition
// uses it (or ResetTrigger clears it), and the machine steps once a frame,
// after the per-frame steps (LateUpdate, scaled time). Becoming active
// starts it again from its default state with no trigger set. Clip events
// fire once each time their moment is crossed, moment 0 and the clip's end
// included; a looping clip fires them again on every pass.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/reflect/reflect.h"
#include "engine/render/animation_clip.h"

namespace tt {

struct AnimatorState {
  std::string name;
  AnimationClip* clip = nullptr;  // none: an empty state that ends at once
  float speed = 1.0f;
  std::string next;  // after a clip that does not loop; "" to stay
  static void Reflect(TypeBuilder<AnimatorState>& b);
};

struct AnimatorTransition {
  std::string trigger;
  std::string from;  // "" for any state
  std::string to;
  static void Reflect(TypeBuilder<AnimatorTransition>& b);
};

class Animator : public Component {
 public:
  std::vector<AnimatorState> states;
  std::string defaultState;  // "" for the first state
  std::vector<AnimatorTransition> transitions;
  float speed = 1.0f;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Enters the state now, from its start.
  void Play(std::string_view stateName);

  // "" before the first step (or with no states).
  std::string_view GetCurrentStateName() const;
  bool IsInState(std::string_view name) const { return GetCurrentStateName() == name; }
  // A state is current and its clip still runs (a looping one always does).
  bool IsPlaying() const;
  // Passes through the current state's clip: 0.5 halfway through the first,
  // 1 at the end of a clip that does not loop, beyond for one that does.
  float normalizedTime() const;
  float stateTime() const { return time_; }

  // One step of `dt` seconds; LateUpdate calls it with the frame time.
  void Step(float dt);

  // Data-bound forms (buttons, event answers, clip events).
  void SetTriggerByName(std::string name) { SetTrigger(name); }
  void ResetTriggerByName(std::string name) { ResetTrigger(name); }
  void PlayByName(std::string name) { Play(name); }

  static void Reflect(TypeBuilder<Animator>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // Where a clip's curve writes, found when its state is entered.
  struct Binding {
    const ClipCurve* curve = nullptr;
    Handle<GameObject> object;
    Handle<Component> component;  // MeshRenderer or the field's component
    int target = 0;               // index into targets_ (Euler angles are set together)
  };
  struct Target {
    Handle<GameObject> object;
    Vec3 euler;  // local Euler angles at the state's start, the base for per-axis curves
    bool eulerDirty = false;
  };
  // The angles last written to an object. Reading them back from its rotation
  // folds an x past 90 degrees into x' = 180 - x with y and z turned half
  // round, and a curve that then sets x alone would leave the object flipped
  // over; while the rotation is still the one written, these angles stand.
  struct WrittenEuler {
    Handle<GameObject> object;
    Vec3 euler;
    Quat rotation;
  };

  int FindState(std::string_view name) const;
  void Enter(int state);
  void Bind();
  void ApplyCurves();
  // Fires the events in (from, to], and at `from` too when `fromStart`.
  // False when an event call changed the state or stopped this animator.
  bool FireEvents(float from, float to, bool fromStart);
  bool ConsumeTrigger();
  void Reserve();
  Vec3 EulerBase(const GameObject& object) const;
  void RememberEuler(GameObject& object, Vec3 euler, Quat rotation);

  // Run-time state; OnEnable starts it afresh, so a copy inherits nothing.
  int current_ = -1;
  float time_ = 0.0f;
  int passes_ = 0;      // completed passes of a looping clip
  bool fresh_ = false;  // moment 0 of the clip is still to fire
  bool finished_ = false;
  unsigned serial_ = 0;  // bumped on every state entry
  std::vector<std::string> triggers_;
  std::vector<Binding> bindings_;
  std::vector<Target> targets_;
  std::vector<WrittenEuler> written_;  // kept across states and reactivation
};

}  // namespace tt
