/*
 * Plays one state's clip at a time on an object and its children. Each LateUpdate runs Step, which
 * enters the default state if there is none, consumes at most one trigger, advances the clock,
 * writes the pose, fires the events passed and may go on to the next state. Enter resets the clock
 * and has Bind resolve the clip's paths into handles, which ApplyCurves then uses each step. Event
 * methods may call back into the animator, so Enter counts up serial_ and FireEvents compares it
 * after each call.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/reflect/type_info.h"
#include "engine/render/mesh_renderer.h"

namespace tt {

namespace {

// A looping clip crossed more often than this in one step (a huge step on a
// tiny clip) fires no more passes; the pose still lands where it should.
constexpr int kMaxPassesPerStep = 16;

// IsA also accepts types derived from `type`; components already destroyed but still listed are
// passed over.
Component* FirstOfType(const GameObject& o, const TypeInfo* type) {
  for (const auto& c : o.components())
    if (!c->IsDestroyed() && c->Type() != nullptr && c->Type()->IsA(type)) return c.get();
  return nullptr;
}

}  // namespace

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& b) {
  b.Name("AnimatorState");
  b.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("next", &AnimatorState::next);
}

// An empty `from` matches any current state; see ConsumeTrigger.
void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& b) {
  b.Name("AnimatorTransition");
  b.Field("trigger", &AnimatorTransition::trigger)
      .Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to);
}

void Animator::Awake() { Reserve(); }

// Forgets the state and pending triggers, so the next Step starts again from the default state.
// written_ is kept, so EulerBase can still find the angles last written.
void Animator::OnEnable() {
  current_ = -1;
  finished_ = false;
  triggers_.clear();
  bindings_.clear();
  targets_.clear();
}

void Animator::LateUpdate() { Step(Time::DeltaTime()); }

// Bind refills bindings_ and targets_ for one clip, so the largest clip sets their size; written_
// gathers objects across states, so it gets the sum. Clips of 3 and 5 curves reserve 5 and 8. This
// spares allocations during play; longer lists still grow.
void Animator::Reserve() {
  size_t curves = 0, all = 0;
  for (const AnimatorState& s : states)
    if (s.clip != nullptr) {
      curves = std::max(curves, s.clip->curves.size());
      all += s.clip->curves.size();
    }
  bindings_.reserve(curves);
  targets_.reserve(curves);
  written_.reserve(all);
  triggers_.reserve(4);
}

// One rotation has many Euler triples (x 370 and x 10 are the same turn), so angles read back from
// the quaternion may differ from those written, also on axes no curve drives. The remembered
// angles are used while the rotation is exactly the one written; after any outside change the
// object's own rotation counts.
Vec3 Animator::EulerBase(const GameObject& object) const {
  const Quat now = object.transform().localRotation;
  for (const WrittenEuler& w : written_)
    if (w.object.get() == &object) {
      const bool untouched =
          w.rotation.x == now.x && w.rotation.y == now.y && w.rotation.z == now.z && w.rotation.w == now.w;
      if (untouched) return w.euler;
      break;
    }
  return now.EulerAngles();
}

void Animator::RememberEuler(GameObject& object, Vec3 euler, Quat rotation) {
  for (WrittenEuler& w : written_)
    if (w.object.get() == &object) {
      w.euler = euler;
      w.rotation = rotation;
      return;
    }
  // Objects that are gone make room before the list grows.
  std::erase_if(written_, [](const WrittenEuler& w) { return w.object.get() == nullptr; });
  written_.push_back(WrittenEuler{Handle<GameObject>(&object), euler, rotation});
}

// With duplicate names the first state wins; -1 means none.
int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Setting a pending trigger again changes nothing, so two calls before a Step cause one switch.
// The name must be a transition's trigger or a state's name. It stays pending until consumed,
// reset or cleared by OnEnable.
void Animator::SetTrigger(std::string_view name) {
  if (IsTriggerSet(name)) return;
  bool known = FindState(name) >= 0;
  for (const AnimatorTransition& t : transitions) known = known || t.trigger == name;
  if (!known) {
    Log::Error("the animator of " + gameObject().name + " has no trigger " + std::string(name));
    return;
  }
  triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// Switches at once and restarts the state even if it is the current one; the pose follows at the
// next Step. Pending triggers stay set.
void Animator::Play(std::string_view stateName) {
  const int s = FindState(stateName);
  if (s < 0) {
    Log::Error("the animator of " + gameObject().name + " has no state " + std::string(stateName));
    return;
  }
  Enter(s);
}

std::string_view Animator::GetCurrentStateName() const {
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? std::string_view(states[current_].name)
                                                                     : std::string_view();
}

bool Animator::IsPlaying() const { return current_ >= 0 && !finished_; }

// Whole passes plus the fraction of the current one: length 2, two passes done and time 0.5 give
// 2.25. Without a usable length it is 1 once finished and 0 before.
float Animator::normalizedTime() const {
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0.0f;
  const AnimationClip* clip = states[current_].clip;
  if (clip == nullptr || clip->length <= 0.0f) return finished_ ? 1.0f : 0.0f;
  return static_cast<float>(passes_) + time_ / clip->length;
}

// `state` must be a valid index. fresh_ lets the first step include events at time 0 itself, and
// Bind comes last because it reads current_.
void Animator::Enter(int state) {
  current_ = state;
  time_ = 0.0f;
  passes_ = 0;
  fresh_ = true;
  finished_ = false;
  ++serial_;
  Bind();
}

// Bindings point into the clip's curves, so that list must not change while the state plays.
// Objects and components are held by handle, as they may go away meanwhile. A curve that finds no
// object or component is logged and left out; the others still play.
void Animator::Bind() {
  bindings_.clear();
  targets_.clear();
  const AnimationClip* clip = states[current_].clip;
  if (clip == nullptr) return;
  for (const ClipCurve& c : clip->curves) {
    GameObject* object = c.path.empty() ? &gameObject() : gameObject().Find(c.path);
    if (object == nullptr) {
      Log::Error("animation " + clip->Id() + ": " + gameObject().name + " has no child " + c.path);
      continue;
    }
    Binding b;
    b.curve = &c;
    b.object = Handle<GameObject>(object);
    if (c.property.target == AnimatedTarget::MaterialFloat || c.property.target == AnimatedTarget::ComponentField) {
      Component* component = c.property.target == AnimatedTarget::MaterialFloat
                                 ? static_cast<Component*>(object->GetComponent<MeshRenderer>())
                                 : FirstOfType(*object, c.property.type);
      if (component == nullptr) {
        Log::Error("animation " + clip->Id() + ": " + object->name + " has nothing to animate " + c.property.text);
        continue;
      }
      b.component = Handle<Component>(component);
    }
    // One Target per object, so curves on its x, y and z share one set of angles. The angles are
    // taken once, here: axes without a curve keep their value from state entry whenever the
    // rotation is written.
    auto found =
        std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.object.get() == object; });
    if (found == targets_.end()) {
      targets_.push_back(Target{Handle<GameObject>(object), EulerBase(*object), false});
      found = targets_.end() - 1;
    }
    // An index, not a pointer, because targets_ may still grow.
    b.target = static_cast<int>(found - targets_.begin());
    bindings_.push_back(b);
  }
}

// Writes the pose at time_. Euler axes are only collected in the loop and turned into one rotation
// per object afterwards, so no axis is combined with a stale one. A target without an Euler curve
// never gets dirty, and its rotation is left alone.
void Animator::ApplyCurves() {
  for (const Binding& b : bindings_) {
    GameObject* object = b.object.get();
    if (object == nullptr) continue;
    const float v = b.curve->curve.Evaluate(time_);
    const AnimatedProperty& p = b.curve->property;
    Transform& t = object->transform();
    switch (p.target) {
      case AnimatedTarget::LocalPosition: t.localPosition[p.axis] = v; break;
      case AnimatedTarget::LocalScale: t.localScale[p.axis] = v; break;
      case AnimatedTarget::LocalEulerAngles:
        targets_[b.target].euler[p.axis] = v;
        targets_[b.target].eulerDirty = true;
        break;
      case AnimatedTarget::MaterialFloat:
        if (auto* r = static_cast<MeshRenderer*>(b.component.get())) r->SetFloat(p.name, v);
        break;
      case AnimatedTarget::ComponentField:
        // FieldInfo expects the Component pointer itself as `self` and finds the declaring object
        // from it.
        if (Component* c = b.component.get()) p.field->SetNumber(static_cast<void*>(c), v);
        break;
      case AnimatedTarget::Active:
        // SetActive is called only on a change, not on each step.
        if (object->activeSelf() != (v > 0.5f)) object->SetActive(v > 0.5f);
        break;
    }
  }
  for (Target& target : targets_)
    if (target.eulerDirty) {
      target.eulerDirty = false;
      if (GameObject* o = target.object.get()) {
        o->transform().localRotation = Quat::Euler(target.euler);
        RememberEuler(*o, target.euler, o->transform().localRotation);
      }
    }
}

// The window excludes `from` and includes `to`: steps 0.3 to 0.4 and 0.4 to 0.5 fire an event at
// 0.4 once. `fromStart` includes `from` as well, for events at 0. False tells the caller to stop,
// because a call switched the state or turned this animator off.
bool Animator::FireEvents(float from, float to, bool fromStart) {
  const AnimationClip* clip = states[current_].clip;
  if (clip == nullptr) return true;
  const unsigned serial = serial_;
  for (const AnimationEvent& e : clip->events) {
    if (!((e.time > from || (fromStart && e.time >= from)) && e.time <= to)) continue;
    Component* receiver = nullptr;
    for (GameObject* o = &gameObject(); o != nullptr && receiver == nullptr; o = o->parent())
      receiver = FirstOfType(*o, e.type);
    if (receiver == nullptr) {
      Log::Error("animation " + clip->Id() + ": no " + e.type->name + " on " + gameObject().name + " for the event " +
                 e.method->name);
      continue;
    }
    e.method->Call(*receiver, Payload::Empty(), e.constant);
    // The call may have switched the state, or hidden or destroyed us.
    if (serial != serial_ || IsDestroyed() || !isActiveAndEnabled()) return false;
  }
  return true;
}

// Takes the first transition in list order that fits the current state, has its trigger set and
// leads to a known state. A trigger that fits nothing yet stays pending for a later state.
bool Animator::ConsumeTrigger() {
  if (triggers_.empty()) return false;
  const std::string_view currentName = GetCurrentStateName();
  for (const AnimatorTransition& t : transitions) {
    if (!(t.from.empty() || t.from == currentName) || !IsTriggerSet(t.trigger)) continue;
    const int to = FindState(t.to);
    if (to < 0) continue;
    ResetTrigger(t.trigger);
    Enter(to);
    return true;
  }
  // A trigger may also name a state directly, but only if no transition uses that name; otherwise
  // it would get round the transition's `from`.
  for (size_t i = 0; i < triggers_.size(); ++i) {
    const std::string& name = triggers_[i];
    bool named = false;
    for (const AnimatorTransition& t : transitions) named = named || t.trigger == name;
    const int to = named ? -1 : FindState(name);
    if (to < 0) continue;
    triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(i));
    Enter(to);
    return true;
  }
  return false;
}

void Animator::Step(float dt) {
  if (states.empty()) return;
  // The states list may have become shorter since the last step.
  if (current_ >= static_cast<int>(states.size())) current_ = -1;
  if (current_ < 0) {
    // An empty or unknown default falls back to the first state.
    const int first = defaultState.empty() ? 0 : FindState(defaultState);
    Enter(first < 0 ? 0 : first);
  }
  ConsumeTrigger();

  const AnimatorState& state = states[current_];
  const AnimationClip* clip = state.clip;
  const float length = clip != nullptr ? std::max(clip->length, 0.0f) : 0.0f;
  if (!finished_) {
    // Clamped at zero, so the clock never runs backwards; a negative speed holds the pose.
    const float rate = std::max(0.0f, speed * state.speed);
    float from = time_;
    float to = from + std::max(0.0f, dt) * rate;
    // Cleared before any event fires, since an event may enter a state that sets it anew.
    bool fromStart = fresh_;
    fresh_ = false;
    if (clip != nullptr && clip->loop && length > 0.0f) {
      // With length 1, a step from 0.8 to 1.3 fires the events after 0.8 up to 1, then those from
      // 0 to 0.3, and counts one pass.
      for (int passes = 0; to >= length; ++passes) {
        if (passes == kMaxPassesPerStep) {
          // Counts the remaining passes without events: length 1 and `to` 20.5 reach here as 4.5,
          // adding 4 and leaving 0.5. The last part pass still fires its events below.
          passes_ += static_cast<int>(to / length);
          to = std::fmod(to, length);
          break;
        }
        // Crossing the end: the rest of this pass, then the start of the next.
        if (!FireEvents(from, length, fromStart)) return;
        to -= length;
        from = 0.0f;
        fromStart = true;
        ++passes_;
      }
      time_ = to;
      // The pose comes before the events, so their methods see the objects as they are at time_.
      ApplyCurves();
      if (!FireEvents(from, to, fromStart)) return;
    } else {
      // A missing clip or zero length ends on its first step. The clamp still lets an event
      // exactly at the end fire, and drops the time left over.
      if (to >= length) {
        to = length;
        finished_ = true;
      }
      time_ = to;
      ApplyCurves();
      if (!FireEvents(from, to, fromStart)) return;
    }
  } else {
    ApplyCurves();  // holds the last pose
  }
  // The next state starts at time 0 and is first posed by the following Step. An unknown name
  // leaves the last pose held.
  if (finished_ && !state.next.empty()) {
    const int next = FindState(state.next);
    if (next >= 0) Enter(next);
  }
}

void Animator::Reflect(TypeBuilder<Animator>& b) {
  b.Name("Animator");
  // Data files use these strings for fields and methods, so renaming one breaks the data that
  // names it.
  b.Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("transitions", &Animator::transitions)
      .Field("speed", &Animator::speed)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("ResetTrigger", &Animator::ResetTriggerByName)
      .Method("Play", &Animator::PlayByName);
}

}  // namespace tt
